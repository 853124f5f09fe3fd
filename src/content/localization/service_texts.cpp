// Texts of the advert cards, the rewarded-video button and its outcome panel.
#include "content/localization/text_row.h"

namespace content {

namespace {

// No row here has a placeholder, so every figure is typed into the sentence and follows no
// constant. If the launch range of 4500 to 5500 revs, the ten minutes per ticket or the reward of
// one ticket changes, both languages must be edited by hand, and the reward is named in several
// rows. The tips share the prefix "ads.tip.", while their heading is "ads.tip_title" with an
// underscore, so it falls outside that prefix. The two spaces before "+1 TICKET" on the watch
// button are part of the text and set the reward apart from the caption.
constexpr TextRow kRows[] = {
    {"ads.tip_title", "RACING TIP", "RENNTIPP"},
    {"ads.reward_title", "WATCH TO EARN A TICKET", "ANSEHEN UND TICKET VERDIENEN"},
    {"ads.reward", "+1 TICKET", "+1 TICKET"},
    {"ads.close", "CLOSE", "SCHLIESSEN"},
    {"ads.skip", "SKIP", "ÜBERSPRINGEN"},
    {"ads.watch_for_ticket", "WATCH VIDEO  +1 TICKET", "VIDEO ANSEHEN  +1 TICKET"},
    {"ads.success_title", "+1 TICKET!", "+1 TICKET!"},
    {"ads.success_body", "Thanks for watching. Your ticket is ready for the next race.",
     "Danke fürs Zuschauen. Dein Ticket wartet auf das nächste Rennen."},
    {"ads.failed_title", "NO VIDEO RIGHT NOW", "GERADE KEIN VIDEO"},
    {"ads.failed_body", "There is no video to show at the moment. Try again later.",
     "Im Moment gibt es kein Video. Versuch es später noch einmal."},
    {"ads.tip.launch",
     "Launch with the revs between 4500 and 5500, where the rev counter is marked yellow, and "
     "hold them until the bar over the countdown runs out. Flat out through the countdown "
     "launches late.",
     "Starte mit 4500 bis 5500 Umdrehungen, wo der Drehzahlmesser gelb markiert ist, und halte "
     "sie, bis der Balken über dem Countdown leer ist. Wer im Countdown Vollgas hält, startet "
     "zu spät."},
    {"ads.tip.shift",
     "Shift up when the green arrow lights. The yellow bar under the lights fills just before "
     "it does. A perfect shift gives a short burst of extra torque.",
     "Schalte hoch, wenn der grüne Pfeil leuchtet. Der gelbe Balken unter den Lichtern füllt "
     "sich kurz davor. Ein perfekter Gangwechsel gibt einen kurzen Drehmomentschub."},
    {"ads.tip.nitro",
     "Fire the nitro right at the launch: it adds to the boost of your perfect shifts, and the "
     "earlier it burns, the more it gives.",
     "Zünde das Nitro gleich beim Start: Es kommt zum Schub deiner perfekten Gangwechsel dazu, "
     "und je früher es brennt, desto mehr bringt es."},
    {"ads.tip.workshop",
     "Upgrade the engine, turbo and gearbox in the workshop to raise your car's power.",
     "Verbessere Motor, Turbo und Getriebe in der Werkstatt, um die Leistung deines Autos zu "
     "steigern."},
    {"ads.tip.weight", "Lighter is faster: body and wheel upgrades take weight off the car.",
     "Leichter ist schneller: Karosserie und Räder nehmen dem Auto Gewicht ab."},
    {"ads.tip.chapter", "Beat a chapter's top boss to open the next chapter and its track.",
     "Besiege den stärksten Boss eines Kapitels, um das nächste Kapitel und seine Strecke zu "
     "öffnen."},
    {"ads.tip.tickets", "Race tickets come back on their own: one every ten minutes.",
     "Renntickets kommen von selbst zurück: eines alle zehn Minuten."},
};

}  // namespace

// The rows are constexpr, so they are in place before any code runs, and this may be called even
// while another file's globals are being initialised. The elements are const: a caller that fills
// in or changes a text has to work on a copy.
std::span<const TextRow> ServiceTexts() { return kRows; }

}  // namespace content
