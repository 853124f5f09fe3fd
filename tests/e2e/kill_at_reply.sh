#!/usr/bin/env bash
# Kills the headless game with SIGKILL the moment it has answered a purchase
# or a race, every time at that moment, and checks after each restart that
# what the game had shown as done is on disk whole: the money paid and the
# car or part it bought, the prize and the beaten enemy. A player who closes
# the game by force on the result screen or right after a purchase loses
# nothing of either.
#   kill_at_reply.sh SHIFTPOINT [ROUNDS]
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"
rounds=${2:-3}

tutorial_over >/dev/null

python3 - "$game" "$data" "$rounds" <<'END'
import json, os, signal, subprocess, sys

game, data, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
M = "MenuCanvas/Menu"
kills = []
START = ["pref set FirstTutorialRun int 0", "wait-scene ZK_Garage 5", "wait 1"]


def killed_at_last_reply(lines):
    """Sends the lines, waits for the reply to the last one, kills at once."""
    game_run = subprocess.Popen(
        [game, "--headless", "--data-dir", data, "--script", "-"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    # No end of input follows: the game waits for the next line, as a player
    # sits on the screen, and no quit or focus change saves anything more.
    game_run.stdin.write("".join(line + "\n" for line in lines))
    game_run.stdin.flush()
    replies = []
    for out in game_run.stdout:
        replies.append(json.loads(out))
        if len(replies) == len(lines):
            game_run.send_signal(signal.SIGKILL)
            break
    game_run.wait()
    kills.append(lines[-1])
    if len(replies) != len(lines):
        sys.exit(f"e2e: the game stopped before answering {lines[-1]!r}")
    failed = [r for r in replies if not r.get("ok")]
    if failed:
        sys.exit("\n".join(f"e2e: {p}" for p in problems) + f"\ne2e: a command failed: {failed}")
    return replies[-1]


def on_disk():
    prefs = json.load(open(f"{data}/prefs.json"))
    cars = json.load(open(f"{data}/CarData.json"))["cars"]
    progress = json.load(open(f"{data}/ProgressData.json"))
    return prefs["PlayerMoney"]["value"], cars, progress


problems = []
# A purchase asks once; the yes is the press that buys.
CONFIRM = "PurchaseCanvas/Question/Card/ConfirmBuy"


def buy_car():
    """The salon's first car, the one a new player can afford."""
    before, cars, _ = on_disk()
    killed_at_last_reply(START + [
        f"click {M}/MainPanel/storeButton", "wait 0.5",
        f"click {M}/salonPanel/SalonCard/BuyCarButton", f"click {CONFIRM}"])
    money, cars_after, _ = on_disk()
    new = [a for a, b in zip(cars_after, cars) if a["CarStatus"] != b["CarStatus"]]
    if len(new) != 1 or before - money != new[0]["Price"]:
        problems.append(f"salon: {len(new)} cars newly bought on disk "
                        f"but the money on disk went {before} -> {money}")


def buy_level(round_, nexts):
    """One workshop level of the menu car, `nexts` parts on from the first."""
    before, cars, _ = on_disk()
    killed_at_last_reply(START + [
        f"click {M}/MainPanel/workshopButton", "wait 0.2"] +
        [f"click {M}/workshopPanel/WorkshopCard/NextPartButton"] * nexts +
        [f"click {M}/workshopPanel/WorkshopCard/buyButton", f"click {CONFIRM}"])
    money, cars_after, _ = on_disk()
    spent = [pa["upgradePrices"][pa["upgradeLevel"]]
             for c, ca in zip(cars, cars_after) for p, pa in zip(c["parts"], ca["parts"])
             if pa["upgradeLevel"] != p["upgradeLevel"]]
    if len(spent) != 1 or before - money != spent[0]:
        problems.append(f"round {round_}: {len(spent)} levels newly bought on disk "
                        f"but the money on disk went {before} -> {money}")


def race(round_):
    """The rank-25 enemy (what the menu races when no race was chosen in
    this run), won and killed on the result screen."""
    before, _, _ = on_disk()
    reply = killed_at_last_reply(START + [
        "load-scene ZK_City_Night", "wait-scene ZK_City_Night", "drive perfect"])
    money, _, progress = on_disk()
    enemy = next(e for e in progress["chapterEnemies"][0] if e["Ranking"] == 25)
    if not reply.get("won"):
        problems.append(f"round {round_}: perfect driving did not win: {reply}")
    elif not enemy["Defeated"] or money != before + enemy["Reward"]:
        problems.append(f"round {round_}: enemy beaten on disk: {enemy['Defeated']}, prize "
                        f"{enemy['Reward']}, but the money on disk went {before} -> {money}")


def level_price(nexts):
    """The price of the next level of the part `nexts` on, None when it has all."""
    reply = killed_at_last_reply(START + [
        f"click {M}/MainPanel/workshopButton", "wait 0.2"] +
        [f"click {M}/workshopPanel/WorkshopCard/NextPartButton"] * nexts +
        [f"get {M}/workshopPanel/WorkshopCard/buyButton/priceText"])
    return int(reply["text"]) if reply["text"].isdigit() else None


buy_car()
for round_ in range(rounds):
    race(round_)
    # The first part with a level still to buy; the prizes pay for it.
    nexts = 0
    while level_price(nexts) is None:
        nexts += 1
    while on_disk()[0] < level_price(nexts):
        race(round_)
    buy_level(round_, nexts)

for p in problems:
    print("e2e:", p, file=sys.stderr)
if problems:
    sys.exit(1)
races = sum(k.startswith("drive") for k in kills)
buys = sum(k.endswith(CONFIRM) for k in kills)
print(f"e2e: {len(kills)} kills, each at a reply: {races} races won, {buys} purchases; "
      "money and what it paid for always on disk together")
END
