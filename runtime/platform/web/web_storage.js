// The page side of web_storage: IDBFS mounted on the data folder, loaded once, copied
// back after every rename into the folder (each save ends with one) and when the page
// is hidden or left. Failures are reported to wasm, never thrown at the game.
mergeInto(LibraryManager.library, {
  $SnowStorage__deps: ['$FS', '$IDBFS'],
  $SnowStorage: {
    folder: null,
    usable: false,
    busy: false,
    again: false,
    fail: function(why) {
      var text = String(why && (why.name || why.message) ? (why.name + ': ' + why.message) : why);
      ccall('snow_storage_failed', null, ['string'], [text]);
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
      if (!SnowStorage.usable) return;
      if (SnowStorage.busy) {
        SnowStorage.again = true;
        return;
      }
      SnowStorage.busy = true;
      try {
        FS.syncfs(false, function(err) {
          SnowStorage.busy = false;
          if (err) SnowStorage.fail(err);
          if (SnowStorage.again) {
            SnowStorage.again = false;
            SnowStorage.sync();
          }
        });
      } catch (e) {
        SnowStorage.busy = false;
        SnowStorage.fail(e);
      }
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

  snow_storage_open__deps: ['$SnowStorage'],
  snow_storage_open: function(folderPtr) {
    var folder = UTF8ToString(folderPtr);
    SnowStorage.folder = folder;
    var done = function(ok) { ccall('snow_storage_ready', null, ['number'], [ok ? 1 : 0]); };
    try {
      FS.mkdir(folder);
    } catch (e) {
      // Already there.
    }
    if (!SnowStorage.available()) {
      SnowStorage.fail('this browser keeps no IndexedDB here');
      setTimeout(function() { done(false); }, 0);
      return;
    }
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      SnowStorage.fail(e);
      setTimeout(function() { done(false); }, 0);
      return;
    }
    SnowStorage.watch();
    FS.syncfs(true, function(err) {
      if (err) {
        SnowStorage.fail(err);
        done(false);
        return;
      }
      SnowStorage.usable = true;
      SnowStorage.askToPersist();
      done(true);
    });
  },

  snow_storage_sync__deps: ['$SnowStorage'],
  snow_storage_sync: function() { SnowStorage.sync(); },
});
