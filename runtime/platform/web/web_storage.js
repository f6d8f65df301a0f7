// The page side of web_storage: the data folder is read from IndexedDB once
// (web_folder_db.js), then copied back after every rename into it (each save ends with
// one) and when the page is hidden or left. Failures are reported to wasm, never thrown
// at the game: a folder that could not be read lives in memory for the visit; a copy the
// browser refused leaves the stored copy as it was, and the next save tries again.
mergeInto(LibraryManager.library, {
  $SnowStorage__deps: ['$FS', '$SnowFolderDB'],
  $SnowStorage: {
    // A working IndexedDB opens in milliseconds; one that has not answered by then will
    // not, and the player would look at a full loading bar for ever.
    OPEN_TIMEOUT_MS: 5000,
    folder: null,
    db: null,
    busy: false,
    again: false,
    scheduled: false,
    words: function(why) {
      if (!why || !(why.name || why.message)) return String(why);
      return why.message ? why.name + ': ' + why.message : String(why.name);
    },
    fail: function(why) {
      ccall('snow_storage_failed', null, ['string'], [SnowStorage.words(why)]);
    },
    note: function(text) {
      err('web storage: ' + text);
    },
    // Some browsers (private modes, blocked storage) have no IndexedDB or throw on it.
    available: function() {
      try {
        return typeof indexedDB !== 'undefined' && indexedDB !== null &&
               typeof indexedDB.open === 'function';
      } catch (e) {
        return false;
      }
    },
    inFolder: function(path) {
      var f = SnowStorage.folder;
      return typeof path === 'string' && (path === f || path.indexOf(f + '/') === 0);
    },
    sync: function() {
      if (!SnowStorage.db) return;
      // Another tab took the folder over (page.js): its saves are newer than ours.
      if (Module.snowFolderLost && Module.snowFolderLost()) return;
      if (SnowStorage.busy) {
        SnowStorage.again = true;
        return;
      }
      SnowStorage.busy = true;
      SnowFolderDB.store(SnowStorage.db, SnowStorage.folder, function(e) {
        SnowStorage.busy = false;
        if (e)
          ccall('snow_storage_copy_failed', null, ['string'], [SnowStorage.words(e)]);
        else
          ccall('snow_storage_copied', null, [], []);
        if (SnowStorage.again) {
          SnowStorage.again = false;
          SnowStorage.sync();
        }
      });
    },
    // A save is a burst of calls (write, rename, rename): one copy after the burst.
    schedule: function() {
      if (SnowStorage.scheduled) return;
      SnowStorage.scheduled = true;
      setTimeout(function() {
        SnowStorage.scheduled = false;
        SnowStorage.sync();
      }, 0);
    },
    watch: function() {
      var rename = FS.rename, unlink = FS.unlink;
      FS.rename = function(from, to) {
        var r = rename.apply(this, arguments);
        if (SnowStorage.inFolder(to)) SnowStorage.schedule();
        return r;
      };
      FS.unlink = function(path) {
        var r = unlink.apply(this, arguments);
        if (SnowStorage.inFolder(path)) SnowStorage.schedule();
        return r;
      };
      var leave = function() { SnowStorage.sync(); };
      document.addEventListener('visibilitychange', function() {
        if (document.hidden) leave();
      });
      window.addEventListener('pagehide', leave);
    },
    // Asked once per browser profile: the answer does not change by asking again.
    askToPersist: function() {
      try {
        if (!navigator.storage || !navigator.storage.persist) return;
        var asked = 'snowrider.persist-asked';
        if (window.localStorage.getItem(asked)) return;
        window.localStorage.setItem(asked, '1');
        navigator.storage.persist().then(function() {}, function() {});
      } catch (e) {
        // No local storage either: the folder's own failure already says enough.
      }
    },
  },

  snow_storage_open__deps: ['$SnowStorage', '$SnowFolderDB'],
  snow_storage_open: function(folderPtr) {
    var folder = UTF8ToString(folderPtr);
    SnowStorage.folder = folder;
    var done = function(ok) { ccall('snow_storage_ready', null, ['number'], [ok ? 1 : 0]); };
    var fail = function(why) {
      SnowStorage.fail(why);
      done(false);
    };
    try {
      FS.mkdir(folder);
    } catch (e) {
      // Already there.
    }
    if (!SnowStorage.available()) {
      setTimeout(function() { fail('this browser keeps no IndexedDB here'); }, 0);
      return;
    }
    SnowFolderDB.open(folder, SnowStorage.OPEN_TIMEOUT_MS, function(e, db) {
      if (e) return fail(e);
      SnowFolderDB.load(db, folder, SnowStorage.note, SnowStorage.OPEN_TIMEOUT_MS, function(e) {
        if (e) {
          db.close();
          return fail(e);
        }
        SnowStorage.db = db;
        SnowStorage.watch();
        SnowStorage.askToPersist();
        done(true);
      });
    });
  },

  snow_storage_sync__deps: ['$SnowStorage'],
  snow_storage_sync: function() { SnowStorage.sync(); },
});
