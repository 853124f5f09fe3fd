// Texts of the notice that tells the player a save failed or a saved file
// could not be read. {cause} and {folder} are filled in when it shows; the
// causes are the ones a player is likely to meet.
#include "content/localization/text_row.h"

namespace content {

namespace {

constexpr TextRow kRows[] = {
    {"save.notSaved", "Progress could not be saved: {cause} in {folder}",
     "Fortschritt konnte nicht gespeichert werden: {cause} in {folder}"},
    {"save.notRead", "Saved progress could not be read: {cause} in {folder}",
     "Gespeicherter Fortschritt konnte nicht gelesen werden: {cause} in {folder}"},
    {"save.setAside", "Damaged save data was kept aside as {copy} in {folder}",
     "Beschädigte Spieldaten wurden als {copy} beiseitegelegt in {folder}"},
    {"save.cause.tooLarge", "it is too large", "die Datei ist zu groß"},
    {"save.cause.noSpace", "no space left on device", "kein Speicherplatz mehr frei"},
    {"save.cause.quota", "disk quota exceeded", "Speicherkontingent erschöpft"},
    {"save.cause.permission", "permission denied", "keine Berechtigung"},
    {"save.cause.readOnly", "read-only file system", "Dateisystem ist schreibgeschützt"},
    {"save.cause.folder", "a folder is in the way", "ein Ordner ist im Weg"},
    {"save.cause.notFile", "it is not a regular file", "keine normale Datei"},
    {"save.cause.danglingLink", "it links to a missing file",
     "Verknüpfung auf eine fehlende Datei"},
    {"save.cause.io", "input/output error", "Ein-/Ausgabefehler"},
    {"save.cause.tooManyFiles", "too many open files", "zu viele offene Dateien"},
};

}  // namespace

std::span<const TextRow> SaveNoticeTexts() { return kRows; }

}  // namespace content
