#pragma once
// Whole-file text I/O for the files the game keeps in its data folder.
// Paths go straight to the system calls; nothing here ever runs a shell.

#include <string>
#include <string_view>

namespace engine {

// True when `path` names an existing regular file (symbolic links followed).
bool FileExists(const std::string& path);

// Reads the whole file into `out`. On failure `out` is left empty and
// `*error` (when given) says why.
bool ReadTextFile(const std::string& path, std::string& out, std::string* error);

// Replaces the file at `path` with `text` so that a crash at any moment leaves
// either the old file or the new one, never a mix: the text goes to a fresh
// temporary file in the same folder, is synced (when `sync`), and is renamed
// over the target, and then the folder itself is synced. On failure the
// temporary file is removed, the old file is untouched and `*error` says why.
// When only the final folder sync fails the new text is already in place but
// may not survive a power loss; that is reported as a failure too.
bool WriteTextFileAtomic(const std::string& path, std::string_view text, std::string* error,
                         bool sync = true);

// A file the game cannot understand is moved out of the way (to path +
// ".corrupt", replacing an older one) so the player can still recover it and
// the next save does not overwrite it. Logs what happened.
bool KeepAsideCorrupt(const std::string& path);

}  // namespace engine
