// One tab at a time on the saved folder where the browser has no Web Locks (Safari before
// 15.4, and every page served over plain http, a phone on the local network included):
// a lease entry in IndexedDB that the playing tab renews every two seconds.
//
// A tab takes the folder when no lease is there or when its holder stopped renewing it
// (closed without a word, crashed, frozen in the background longer than the lease lasts).
// Looking and taking are one readwrite transaction, and the browser runs those one at a
// time across tabs, so two tabs never both win. A closing tab gives its lease back, and
// the tab waiting takes it at its next look. A holder that finds the lease taken by
// another tab (it was frozen past the lease) has lost the folder: the other tab's saves
// are newer, and it must not write over them.
'use strict';

var snowFolderLease = (function() {
  var DB = 'snowrider-lease', STORE = 'lease', KEY = 'folder';
  var RENEW_MS = 2000, LEASE_MS = 10000, OPEN_TIMEOUT_MS = 5000;
  var me = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);

  // callback(db), or callback(null) when IndexedDB is missing, refused or silent.
  function openLeases(callback) {
    var answered = false;
    var answer = function(db) {
      if (answered) return;
      answered = true;
      callback(db);
    };
    setTimeout(function() { answer(null); }, OPEN_TIMEOUT_MS);
    try {
      var req = indexedDB.open(DB, 1);
      req.onupgradeneeded = function() { req.result.createObjectStore(STORE); };
      req.onsuccess = function() { answer(req.result); };
      req.onerror = function(e) {
        e.preventDefault();
        answer(null);
      };
    } catch (e) {
      answer(null);
    }
  }

  // callback(true) when this tab holds the lease now, false when another does, null when
  // the lease cannot be written at all.
  function claim(db, callback) {
    var won = false;
    try {
      var tx = db.transaction(STORE, 'readwrite');
      var store = tx.objectStore(STORE);
      var get = store.get(KEY);
      get.onsuccess = function() {
        var lease = get.result, now = Date.now();
        // A lease far in the future was written before the clock was set back.
        var live = lease && lease.holder !== me && lease.until > now && lease.until < now + 2 * LEASE_MS;
        if (live) return;
        store.put({holder: me, until: now + LEASE_MS}, KEY);
        won = true;
      };
      tx.oncomplete = function() { callback(won); };
      tx.onabort = function() { callback(null); };
    } catch (e) {
      callback(null);
    }
  }

  function release(db) {
    try {
      var store = db.transaction(STORE, 'readwrite').objectStore(STORE);
      var get = store.get(KEY);
      get.onsuccess = function() {
        if (get.result && get.result.holder === me) store.delete(KEY);
      };
    } catch (e) {
      // The lease runs out by itself.
    }
  }

  // Calls start() once this tab holds the folder (at once when no lease can be kept:
  // such a browser keeps no saved folder either), waiting() each time it finds another
  // tab holding it, and lost() if another tab took it over while this one played.
  return function(start, waiting, lost) {
    openLeases(function(db) {
      if (!db) return start();
      var holding = false;
      var renew = function() {
        if (!holding) return;
        claim(db, function(won) {
          if (won !== false || !holding) return;
          holding = false;
          lost();
        });
      };
      var look = function() {
        claim(db, function(won) {
          if (won === false) {
            waiting();
            setTimeout(look, RENEW_MS);
            return;
          }
          holding = true;
          setInterval(renew, RENEW_MS);
          // A tab shown again after a long freeze learns first whether it still plays.
          document.addEventListener('visibilitychange', function() {
            if (!document.hidden) renew();
          });
          window.addEventListener('pagehide', function() {
            if (holding) release(db);
          });
          start();
        });
      };
      // Back from the browser's page cache, the tab no longer holds the lease it gave
      // back: it starts over and waits its turn.
      window.addEventListener('pageshow', function(e) {
        if (e.persisted) location.reload();
      });
      look();
    });
  };
})();
