// The words of the dyno: the workshop's chart and the race panel's page.

#include "content/localization/text_row.h"

namespace content {
namespace {

constexpr TextRow kRows[] = {
    {"dyno.title", "DYNO", "PRÜFSTAND"},
    {"dyno.key.power", "— power, hp", "— Leistung, hp"},
    {"dyno.key.torque", "- - torque, Nm", "- - Drehmoment, Nm"},
    {"dyno.now", "now", "jetzt"},
    {"dyno.upgrade", "with upgrade", "mit Tuning"},
    {"dyno.nochange", "same curves", "gleiche Kurven"},
    {"dyno.you", "you", "du"},
    {"dyno.rival", "rival", "Gegner"},
    // The chosen race's opponent; {n} its place on the ladder or its chapter.
    {"dyno.rival.enemy", "Rival in place {n}", "Gegner auf Platz {n}"},
    {"dyno.rival.boss", "Boss of chapter {n}", "Boss von Kapitel {n}"},
    {"dyno.rpm", "rpm", "U/min"},
    {"dyno.open", "DYNO", "PRÜFSTAND"},
    {"dyno.page", "DYNO: YOUR CAR AND YOUR RIVAL'S", "PRÜFSTAND: DEIN AUTO UND DAS DES GEGNERS"},
    {"dyno.close", "CLOSE", "SCHLIESSEN"},
};

}  // namespace

std::span<const TextRow> DynoTexts() { return kRows; }

}  // namespace content
