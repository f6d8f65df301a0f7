// The saved folder's copy in IndexedDB. The layout is the one Emscripten's IDBFS gives it
// (a database named by the folder, version 21, store FILE_DATA indexed by timestamp, each
// path's {timestamp, mode, contents}), so that what earlier builds saved still loads; the
// code is our own, because a copy must hear of a transaction that the browser refuses
// only when it commits (a full quota aborts it then; put() does not throw), an open that
// never answers must time out, and one damaged entry must not lose the whole folder.
//
// Every call answers its callback exactly once. A copy is one transaction: it lands whole
// or not at all, so a refused copy leaves the entries of the copy before it.
mergeInto(LibraryManager.library, {
  $SnowFolderDB__deps: ['$FS'],
  $SnowFolderDB: {
    STORE: 'FILE_DATA',
    VERSION: 21,

    once: function(callback) {
      var answered = false;
      return function(err, value) {
        if (answered) return;
        answered = true;
        callback(err, value);
      };
    },

    // callback(err, db). A browser that neither opens nor refuses (a blocked upgrade, a
    // stuck storage service) is given up on after timeoutMs; a late answer is closed.
    open: function(name, timeoutMs, callback) {
      var timedOut = false;
      var timer = setTimeout(function() {
        timedOut = true;
        callback(new Error('IndexedDB did not answer in ' + Math.round(timeoutMs / 1000) + ' s'));
      }, timeoutMs);
      var answer = function(err, db) {
        if (timedOut) {
          // Too late: the game plays on its folder in memory, which must not be written over.
          if (db) db.close();
          return;
        }
        clearTimeout(timer);
        callback(err, db);
      };
      var req;
      try {
        req = indexedDB.open(name, SnowFolderDB.VERSION);
      } catch (e) {
        answer(e);
        return;
      }
      req.onupgradeneeded = function() {
        var db = req.result;
        var store = db.objectStoreNames.contains(SnowFolderDB.STORE)
                        ? req.transaction.objectStore(SnowFolderDB.STORE)
                        : db.createObjectStore(SnowFolderDB.STORE);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
      };
      req.onsuccess = function() { answer(null, req.result); };
      req.onerror = function(e) {
        e.preventDefault();
        answer(req.error || new Error('IndexedDB refused to open'));
      };
    },

    // The folder's files and folders below it: path -> modification time in ms.
    localSet: function(folder) {
      var set = {};
      var todo = [folder];
      while (todo.length) {
        var dir = todo.pop();
        FS.readdir(dir).forEach(function(name) {
          if (name === '.' || name === '..') return;
          var path = dir + '/' + name;
          var stat = FS.stat(path);
          set[path] = stat.mtime.getTime();
          if (FS.isDir(stat.mode)) todo.push(path);
        });
      }
      return set;
    },

    // callback(err, path -> time in ms) of every stored entry that has a timestamp.
    remoteSet: function(db, callback) {
      var answer = SnowFolderDB.once(callback);
      var set = {};
      try {
        var tx = db.transaction([SnowFolderDB.STORE], 'readonly');
        tx.onabort = function() { answer(tx.error || new Error('reading IndexedDB was aborted')); };
        tx.oncomplete = function() { answer(null, set); };
        tx.objectStore(SnowFolderDB.STORE).index('timestamp').openKeyCursor().onsuccess = function(e) {
          var cursor = e.target.result;
          if (!cursor) return;
          var t = cursor.key instanceof Date ? cursor.key.getTime() : Number(cursor.key);
          set[String(cursor.primaryKey)] = t;
          cursor.continue();
        };
      } catch (e) {
        answer(e);
      }
    },

    // Why a stored entry cannot be a file or a folder; empty when it can.
    damage: function(entry) {
      if (!entry || typeof entry !== 'object') return 'no entry';
      if (typeof entry.mode !== 'number') return 'no mode';
      if (FS.isDir(entry.mode)) return '';
      if (!FS.isFile(entry.mode)) return 'neither a file nor a folder';
      if (!ArrayBuffer.isView(entry.contents)) return 'no contents';
      return '';
    },

    // Reads every stored entry of the folder into it. An entry that cannot be a file is
    // left out and noted (a file's backup beside it then loads, as on the desktop);
    // callback(err) only when the store itself cannot be read, or has not answered in
    // timeoutMs (a read held up for good, as behind a page kept in the back-forward cache
    // with a copy under way): then nothing of a late answer reaches the folder.
    load: function(db, folder, note, timeoutMs, callback) {
      var answer = SnowFolderDB.once(callback);
      var givenUp = false;
      var timer = setTimeout(function() {
        givenUp = true;
        answer(new Error('IndexedDB did not give the saved files in ' +
                         Math.round(timeoutMs / 1000) + ' s'));
      }, timeoutMs);
      var finish = function(err) {
        clearTimeout(timer);
        answer(err);
      };
      SnowFolderDB.remoteSet(db, function(err, remote) {
        if (givenUp) return;
        if (err) return finish(err);
        var paths = Object.keys(remote).filter(function(p) { return p.indexOf(folder + '/') === 0; }).sort();
        var entries = {};
        try {
          var tx = db.transaction([SnowFolderDB.STORE], 'readonly');
          var store = tx.objectStore(SnowFolderDB.STORE);
          paths.forEach(function(path) {
            store.get(path).onsuccess = function(e) { entries[path] = e.target.result; };
          });
          tx.onabort = function() { finish(tx.error || new Error('reading IndexedDB was aborted')); };
          tx.oncomplete = function() {
            if (givenUp) return;
            // Parents sort before their children.
            paths.forEach(function(path) { SnowFolderDB.place(path, entries[path], note); });
            finish(null);
          };
        } catch (e) {
          finish(e);
        }
      });
    },

    place: function(path, entry, note) {
      var why = SnowFolderDB.damage(entry);
      if (why) {
        note(path + ' is damaged in IndexedDB (' + why + '): left out');
        return;
      }
      try {
        if (FS.isDir(entry.mode))
          FS.mkdirTree(path, entry.mode);
        else
          FS.writeFile(path, entry.contents, {canOwn: true});
        FS.chmod(path, entry.mode);
        var t = entry.timestamp instanceof Date ? entry.timestamp.getTime() : Number(entry.timestamp);
        if (isFinite(t)) FS.utime(path, t, t);
      } catch (e) {
        note(path + ' could not be placed in the folder (' + e + '): left out');
      }
    },

    // Copies what changed in the folder since the stored copy, in one transaction.
    // callback(err): null once the browser has committed it, else why it refused: a
    // QuotaExceededError arrives here, from the transaction's abort.
    store: function(db, folder, callback) {
      var answer = SnowFolderDB.once(callback);
      var local;
      try {
        local = SnowFolderDB.localSet(folder);
      } catch (e) {
        return answer(e);
      }
      SnowFolderDB.remoteSet(db, function(err, remote) {
        if (err) return answer(err);
        var put = Object.keys(local).filter(function(p) { return remote[p] !== local[p]; }).sort();
        var gone = Object.keys(remote).filter(function(p) {
          return p.indexOf(folder + '/') === 0 && !(p in local);
        }).sort().reverse();
        if (!put.length && !gone.length) return answer(null);
        var tx;
        try {
          tx = db.transaction([SnowFolderDB.STORE], 'readwrite');
        } catch (e) {
          return answer(e);
        }
        tx.oncomplete = function() { answer(null); };
        tx.onabort = function() { answer(tx.error || new Error('the copy to IndexedDB was aborted')); };
        try {
          var store = tx.objectStore(SnowFolderDB.STORE);
          put.forEach(function(path) {
            var stat = FS.stat(path);
            var entry = {timestamp: stat.mtime, mode: stat.mode};
            if (FS.isFile(stat.mode)) entry.contents = FS.readFile(path);
            store.put(entry, path);
          });
          gone.forEach(function(path) { store.delete(path); });
        } catch (e) {
          try {
            tx.abort();
          } catch (ignored) {
            // Already over.
          }
          answer(e);
        }
      });
    },
  },
});
