// Fingers on the glass through the DevTools protocol's touch events, which
// reach the game as a phone's touches do: through the page's own touch
// listeners, then the game's pointers, not through the script driver.
import { must } from "./browser.mjs";

// Fingers on the glass. Each finger has an id of its own and stays where it
// landed; every touch event lists all the fingers still down, as a phone
// reports them.
export class Hand {
  constructor(page) {
    this.page = page;
    this.down = new Map();
  }

  async open() {
    this.cdp = await this.page.createCDPSession();
    return this;
  }

  // The centre of a widget in CSS pixels from the top-left corner: the
  // driver gives its rect in screen pixels from the bottom-left one.
  async centre(path) {
    const widget = await must(this.page, `get ${path}`);
    if (!widget.rect) throw new Error(`${path} has no rect`);
    const [x, y, w, h] = widget.rect;
    const canvas = await this.page.evaluate(() => {
      const c = document.getElementById("game");
      return { width: c.width, height: c.height, css: c.getBoundingClientRect().width };
    });
    const scale = canvas.width / canvas.css;
    return { x: (x + w / 2) / scale, y: (canvas.height - (y + h / 2)) / scale };
  }

  points() {
    return [...this.down.entries()].map(([id, at]) => ({ id, x: at.x, y: at.y }));
  }

  async send(type) {
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: this.points() });
  }

  // A finger lands on the widget; its id, to lift it by.
  async press(path) {
    // The smallest free id, as a touch screen numbers its fingers.
    let id = 0;
    while (this.down.has(id)) ++id;
    this.down.set(id, await this.centre(path));
    await this.send("touchStart");
    return id;
  }

  // Chromium ends the fingers a touchEnd lists, and only those.
  async lift(id) {
    const at = this.down.get(id);
    this.down.delete(id);
    await this.cdp.send("Input.dispatchTouchEvent",
      { type: "touchEnd", touchPoints: [{ id, x: at.x, y: at.y }] });
  }

  async tap(path) {
    const id = await this.press(path);
    await this.lift(id);
  }
}
