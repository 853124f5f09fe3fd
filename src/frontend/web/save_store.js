// The data folder in the page's IndexedDB. The game reads and writes its
// files in memory (Emscripten's file system) exactly as on the desktop; this
// keeps a copy of every file in IndexedDB and brings it back at the next
// start. Linked into shiftpoint.js ahead of the game (--pre-js), so it sees
// the same FS; the game reaches it as Module.saves.
//
// What is stored is always one whole save: every flush writes all the files
// that changed since the last one, and removes the ones that went, in one
// IndexedDB transaction, which lands whole or not at all. The game writes a
// save between two frames, and a flush copies the files in one go, so it
// never holds half of a save either. A page closed during a flush leaves the
// save before it, complete. A flush counts as done only when its
// transaction has committed; until then the files count as unsaved and the
// next flush takes them again.
//
// The stored form: database "shiftpoint", object store "files", one record
// per file, its path under the data folder as the key ("CarData.json",
// "runs/best.shiftrun") and its bytes (a Uint8Array) as the value.
Module["saves"] = (function () {
  var DATABASE = "shiftpoint";
  var STORE = "files";
  var LOCK = "shiftpoint-saves";
  // After a failed flush the next try waits this long, so a full disk is
  // not asked again at every frame.
  var RETRY_MS = 1000;

  var folder = "/data";
  var db = null;
  // What IndexedDB holds now, by key: the file's inode, time and size when
  // it was copied. A write of the game is always a new file renamed into
  // place, so a new inode; a change of any of them is a file to store.
  var stored = new Map();
  var running = null;
  var queued = null;
  var failedAt = -Infinity;
  var failing = false;
  var flushes = 0;

  // The game's atomic writes go through a temporary ".NAME.tmp-..." file;
  // one left behind by a failed write is no part of a save.
  function isTemporary(name) {
    return name.charAt(0) == "." && name.indexOf(".tmp-") > 0;
  }

  function list(path, prefix, into) {
    FS.readdir(path).forEach(function (name) {
      if (name == "." || name == ".." || isTemporary(name)) return;
      var full = path + "/" + name;
      var stat = FS.stat(full);
      if (FS.isDir(stat.mode)) {
        list(full, prefix + name + "/", into);
      } else if (FS.isFile(stat.mode)) {
        into.set(prefix + name, stat.ino + ":" + Number(stat.mtime) + ":" + stat.size);
      }
    });
    return into;
  }

  // A key from the store becomes a path under the data folder only when
  // it cannot reach outside it.
  function safeKey(key) {
    if (typeof key != "string" || key.length == 0 || key.length > 1024) return false;
    return key.split("/").every(function (part) {
      return part.length > 0 && part != "." && part != "..";
    });
  }

  // A stored value as the bytes of a file. Anything but bytes or text is not
  // what this page writes: its text form goes to the game, whose rules for a
  // damaged file then keep it aside and tell the player.
  function bytesOf(value) {
    if (value instanceof Uint8Array) return value;
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    if (typeof value == "string") return new TextEncoder().encode(value);
    var text;
    try {
      text = JSON.stringify(value);
    } catch (error) {
      text = undefined;
    }
    return new TextEncoder().encode(text === undefined ? String(value) : text);
  }

  function causeOf(error) {
    var name = error && error.name ? error.name : "";
    if (name == "QuotaExceededError") return "no space left on device";
    return "the browser did not store it" + (name ? " (" + name + ")" : "");
  }

  function report(ok, cause) {
    failing = !ok;
    if (ok) {
      flushes += 1;
      document.documentElement.dataset.savesFlushed = String(flushes);
    } else {
      failedAt = performance.now();
    }
    ccall("shiftpoint_saves_stored", null, ["number", "string"], [ok ? 1 : 0, cause || ""]);
  }

  function open() {
    return new Promise(function (resolve, reject) {
      var request = indexedDB.open(DATABASE, 1);
      request.onupgradeneeded = function () {
        request.result.createObjectStore(STORE);
      };
      request.onsuccess = function () {
        resolve(request.result);
      };
      request.onerror = function () {
        reject(request.error);
      };
    });
  }

  function readAll(database) {
    return new Promise(function (resolve, reject) {
      var transaction = database.transaction([STORE], "readonly");
      var store = transaction.objectStore(STORE);
      var keys = store.getAllKeys();
      var values = store.getAll();
      transaction.oncomplete = function () {
        resolve({ keys: keys.result, values: values.result });
      };
      transaction.onabort = function () {
        reject(transaction.error);
      };
    });
  }

  // The saves of the builds before this store, which kept the folder with
  // Emscripten's IDBFS (a database named after the folder, a record per
  // path with the file's bytes in "contents"). Taken over once, when this
  // store has nothing yet; their database is left as it is.
  function earlierSaves() {
    var name = folder;
    var none = Promise.resolve({ keys: [], values: [] });
    if (!indexedDB.databases) return none;
    return indexedDB.databases().then(function (databases) {
      if (!databases.some(function (d) { return d.name == name; })) return none;
      return new Promise(function (resolve) {
        var request = indexedDB.open(name);
        request.onerror = function () {
          resolve({ keys: [], values: [] });
        };
        request.onsuccess = function () {
          var old = request.result;
          if (!old.objectStoreNames.contains("FILE_DATA")) {
            old.close();
            resolve({ keys: [], values: [] });
            return;
          }
          var transaction = old.transaction(["FILE_DATA"], "readonly");
          var store = transaction.objectStore("FILE_DATA");
          var keys = store.getAllKeys();
          var values = store.getAll();
          transaction.oncomplete = function () {
            old.close();
            var found = { keys: [], values: [] };
            keys.result.forEach(function (key, i) {
              var entry = values.result[i];
              if (typeof key != "string" || key.indexOf(name + "/") != 0) return;
              if (!entry || !(entry.contents instanceof Uint8Array)) return;  // a folder
              found.keys.push(key.substring(name.length + 1));
              found.values.push(entry.contents);
            });
            if (found.keys.length) console.log("saves of an earlier build taken over: " + found.keys.join(", "));
            resolve(found);
          };
          transaction.onabort = function () {
            old.close();
            resolve({ keys: [], values: [] });
          };
        };
      });
    }, function () {
      return none;
    });
  }

  // `own`: the records are this store's; the earlier build's go to it at
  // the first flush.
  function load(records, own) {
    records.keys.forEach(function (key, i) {
      // Left where it is: never written, never removed.
      if (!safeKey(key)) {
        console.warn("a stored file with the name " + JSON.stringify(String(key)) + " is not read");
        return;
      }
      var path = folder + "/" + key;
      var slash = path.lastIndexOf("/");
      FS.mkdirTree(path.substring(0, slash));
      FS.writeFile(path, bytesOf(records.values[i]));
    });
    stored = own ? list(folder, "", new Map()) : new Map();
  }

  function start() {
    var now = list(folder, "", new Map());
    var puts = [];
    var deletes = [];
    now.forEach(function (signature, key) {
      if (stored.get(key) !== signature) puts.push(key);
    });
    stored.forEach(function (signature, key) {
      if (!now.has(key)) deletes.push(key);
    });
    if (puts.length == 0 && deletes.length == 0) {
      // The folder is back to what is stored: nothing is unsaved any more.
      if (failing) report(true);
      return Promise.resolve(true);
    }
    // The bytes are taken now, in this task: the game runs no frame in
    // between, so they are the files of one moment.
    var bytes = puts.map(function (key) {
      return FS.readFile(folder + "/" + key);
    });
    running = new Promise(function (resolve) {
      var transaction;
      try {
        // "strict": done means on the disk, not in a cache a power cut loses.
        transaction = db.transaction([STORE], "readwrite", { durability: "strict" });
        var store = transaction.objectStore(STORE);
        puts.forEach(function (key, i) {
          store.put(bytes[i], key);
        });
        deletes.forEach(function (key) {
          store.delete(key);
        });
      } catch (error) {
        if (transaction) {
          try {
            transaction.abort();
          } catch (ignored) {}
        }
        console.warn("saves cannot be written to IndexedDB: " + error);
        report(false, causeOf(error));
        resolve(false);
        return;
      }
      transaction.oncomplete = function () {
        stored = now;
        report(true);
        resolve(true);
      };
      transaction.onabort = function () {
        console.warn("saves cannot be written to IndexedDB: " + transaction.error);
        report(false, causeOf(transaction.error));
        resolve(false);
      };
    }).then(function (ok) {
      running = null;
      return ok;
    });
    return running;
  }

  // Every file as it is now, in IndexedDB: true once committed, false when
  // the browser refused (the game then shows its notice) or keeps nothing.
  function flush() {
    if (!db) return Promise.resolve(false);
    if (!running) return start();
    if (!queued) {
      queued = running.then(function () {
        queued = null;
        return start();
      });
    }
    return queued;
  }

  // Each frame: whatever the game wrote since the last flush, unless a
  // flush is under way (its end is soon enough) or failed a moment ago.
  function poll() {
    if (!db || running || performance.now() - failedAt < RETRY_MS) return;
    flush();
  }

  // One page of the game holds the saves at a time: a second one would
  // write over the first one's progress with its own older copy. The
  // second one says so and waits; once the first is closed it starts, with
  // what the first one saved.
  function whenAlone(then) {
    if (!navigator.locks) {
      then();
      return;
    }
    var forever = new Promise(function () {});
    // Held for as long as the page lives, whatever the start does.
    var hold = function () {
      try {
        then();
      } catch (error) {
        console.warn("the saves cannot be mounted: " + error);
      }
      return forever;
    };
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return hold();
      var root = document.documentElement;
      root.dataset.failure =
        "Shiftpoint is open in another tab or window. Close it there to play here.";
      navigator.locks.request(LOCK, function () {
        delete root.dataset.failure;
        return hold();
      });
      return undefined;
    });
  }

  // Reads the stored files into `path` and then calls the game's
  // shiftpoint_storage_ready. When they cannot be read the game runs on what
  // it has in memory, and nothing it writes goes to IndexedDB, so it cannot
  // replace files it never saw.
  function mount(path) {
    folder = path;
    whenAlone(function () {
      FS.mkdirTree(folder);
      open()
        .then(function (database) {
          return readAll(database).then(function (records) {
            if (records.keys.length) {
              load(records, true);
            } else {
              return earlierSaves().then(function (earlier) {
                load(earlier, false);
              });
            }
          }).then(function () {
            db = database;
          });
        })
        .then(
          function () {
            ccall("shiftpoint_storage_ready", null, ["number", "string"], [1, ""]);
          },
          function (error) {
            console.warn("saves cannot be read from IndexedDB: " + error);
            var cause = error && error.name ? "the browser refused (" + error.name + ")"
                                            : "this browser keeps no storage for the page";
            ccall("shiftpoint_storage_ready", null, ["number", "string"], [0, cause]);
          });
    });
  }

  return { mount: mount, flush: flush, poll: poll };
})();
