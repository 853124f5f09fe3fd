#pragma once
// Whole-file text I/O for the files the game keeps in its data folder.
// Paths go straight to the system calls; nothing here ever runs a shell.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// True when `path` names an existing regular file (symbolic links followed).
bool FileExists(const std::string& path);

// Reads the whole file into `out`. On failure `out` is left empty and
// `*error` (when given) says why. Only a regular file is read: the open does
// not wait (a FIFO with no writer would block for ever) and the opened
// descriptor is checked, so nothing can swap the file in between.
bool ReadTextFile(const std::string& path, std::string& out, std::string* error);

// Far above any file the game writes (the largest is a few hundred kB);
// a larger one is no save of ours, and reading it whole could exhaust the
// memory before a single byte of it was looked at.
inline constexpr std::size_t kMaxReadBytes = 64u * 1024u * 1024u;

enum class ReadOutcome {
    Read,
    // Nothing at all at the path: a first start.
    Missing,
    // Something is there (an unreadable file, a folder, a FIFO, a dangling
    // link, or the system refused) and its content is unknown, so it must not
    // be replaced by data that did not come from it.
    Failed,
};

// ReadTextFile that tells a first start from a file that is there but could
// not be read. `*cause` (when given) is the short reason in lower case, as
// the player is shown it ("permission denied"). A file larger than
// kMaxReadBytes is not read: it is kept aside (KeepAsideCorrupt) and, once
// out of the way, reads as Missing, so the game starts afresh on it.
ReadOutcome ReadExistingTextFile(const std::string& path, std::string& out, std::string* error,
                                 std::string* cause = nullptr);

// Replaces the file at `path` with `text` so that a crash at any moment leaves
// either the old file or the new one, never a mix: the text goes to a fresh
// temporary file in the same folder, is synced (when `sync`), and is renamed
// over the target, and then the folder itself is synced. On failure the
// temporary file is removed, the old file is untouched and `*error` says why.
// When only the final folder sync fails the new text is already in place but
// may not survive a power loss; that is reported as a failure too.
// `*cause` (when given) is the short reason in lower case ("no space left on
// device"), the same for every retry of one fault.
bool WriteTextFileAtomic(const std::string& path, std::string_view text, std::string* error,
                         bool sync = true, std::string* cause = nullptr);

// A kill between creating the temporary file and renaming it leaves the
// temporary behind; on a small disk enough of them stop every later save.
// Removes those of `path` and of its kept-aside copies whose writing process
// no longer runs (a live one may be mid-write) and returns how many went.
// Logs one line when any did.
int RemoveOrphanedTemporaryFiles(const std::string& path);

// Copies of damaged files kept beside them: the first as path + ".corrupt",
// each later one numbered after the highest there (".corrupt.2", ".corrupt.3"
// ...), so no copy ever replaces an earlier one. Only the newest few are
// kept, so a file damaged at every start cannot fill the disk.
inline constexpr int kKeptCorruptCopies = 5;

// Keeps `text`, the content a damaged file had when it was read, as the next
// numbered copy of `path`, written atomically. The damaged file itself stays
// where it is until a good save replaces it, so a quit or a crash before that
// save still finds the player's data. Logs what happened and tells the player
// (StorageStatus) that something was set aside.
bool KeepCopyAsCorrupt(const std::string& path, std::string_view text,
                       std::string* cause = nullptr);

// A file the game cannot use at all is moved out of the way, to the next
// numbered copy, so the player can still recover it and the next save does
// not overwrite it. Logs what happened and tells the player.
bool KeepAsideCorrupt(const std::string& path);

}  // namespace engine
