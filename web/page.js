// The page around the game: checks for WebGL, shows the loading bar while the program
// and its data download, starts the program with the address's options once no other tab
// holds the saved folder, and registers the service worker that keeps the game offline.
'use strict';

(function() {
  var query = new URLSearchParams(location.search);
  var testMode = query.get('test') === '1';
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var status = document.getElementById('status');

  function fail(text) {
    loading.hidden = true;
    document.getElementById('failure-text').textContent = text;
    document.getElementById('failure').hidden = false;
  }

  // No long-press menu, no drag of the canvas, no pinch on iOS (which ignores
  // user-scalable).
  ['contextmenu', 'dragstart', 'gesturestart', 'dblclick'].forEach(function(type) {
    document.addEventListener(type, function(e) { e.preventDefault(); }, {passive: false});
  });

  function hasWebGL() {
    try {
      var c = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && c.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }
  if (!hasWebGL()) {
    fail('Snow Rider needs WebGL, which this browser does not offer or has turned off. ' +
         'Try another browser, or turn on hardware acceleration in this one.');
    return;
  }

  window.addEventListener('snowrider-failure', function(e) {
    fail('Snow Rider could not start: ' + e.detail);
  });
  var started = false;
  window.addEventListener('snowrider-started', function() {
    started = true;
    loading.hidden = true;
    showUpright();
    document.getElementById('canvas').focus();
    if (testMode) {
      window.snowrider = {
        dump: function() { return Module.UTF8ToString(Module._snow_web_dump()); },
        frame: function() { return Module._snow_web_frame(); },
      };
    }
  });

  // The system's back (Android's back gesture, the browser's back button): one history
  // state of the page's own stands above its entry, and back pops it. The game takes it
  // (a run pauses, the pause overlay resumes, a screen goes back to the menu) and the
  // state goes back on; on the menu the game lets it go, and the page steps back on to
  // leave as the system expects. The state is pushed on the player's gesture: browsers
  // skip the entries a page pushes unasked.
  var guarded = false;
  function guardBack() {
    if (guarded || !started) return;
    guarded = true;
    history.pushState({snowrider: true}, '');
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function(type) {
    window.addEventListener(type, guardBack, true);
  });
  window.addEventListener('popstate', function() {
    if (!started || !guarded) return;
    guarded = false;
    if (Module._snow_web_back()) guardBack();
    else history.back();
  });

  // A phone turned sideways: the game is a portrait one, so a card asks for the phone
  // upright and the run pauses under it. A desktop browser's wide window (no touch)
  // keeps the letterboxed picture.
  var sideways = window.matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 600px)');
  var upright = document.getElementById('upright');
  function showUpright() {
    upright.hidden = !sideways.matches;
    if (sideways.matches && started) Module._snow_web_covered();
  }
  if (sideways.addEventListener) sideways.addEventListener('change', showUpright);
  else sideways.addListener(showUpright);

  var args = [];
  if (testMode) args.push('--test');
  ['seed', 'now', 'room'].forEach(function(name) {
    var v = query.get(name);
    if (v) args.push('--' + name, v);
  });

  window.Module = {
    arguments: args,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    // The data package reports "Downloading data... (loaded/total)".
    setStatus: function(text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) {
        var share = Number(m[1]) / Number(m[2]);
        progress.style.width = Math.round(100 * share) + '%';
        status.textContent = 'Loading… ' + Math.round(100 * share) + '%';
      }
    },
    onAbort: function(what) { fail('Snow Rider stopped: ' + what); },
    // The atlas pages are decoded by the browser as the data package unpacks, while the
    // program still compiles: the program uploads them from here (web_images.js). The
    // sounds are the mixer's to decode, and no other file is an image.
    noImageDecoding: true,
    noAudioDecoding: true,
    snowPages: {},
    preloadPlugins: [{
      canHandle: function(name) {
        return /\/gfx\/page\d+\.(png|webp)$/.test(name) && typeof createImageBitmap === 'function';
      },
      handle: function(bytes, name, done) {
        pageFiles[name] = bytes;
        decodePage(name).then(function() { done(bytes); });
      },
    }],
  };

  // Each page's file, kept (the file system holds the same bytes): a lost WebGL context
  // loses the textures, and the program waits for the pages to be decoded again.
  var pageFiles = {};
  function decodePage(name) {
    var type = /\.webp$/.test(name) ? 'image/webp' : 'image/png';
    return createImageBitmap(new Blob([pageFiles[name]], {type: type}),
                             {premultiplyAlpha: 'premultiply', colorSpaceConversion: 'none'})
      .then(function(image) { Module.snowPages[name] = image; },
            function(e) { console.warn('snowrider: the browser cannot decode ' + name + ': ' + e); });
  }
  document.getElementById('canvas').addEventListener('webglcontextlost', function() {
    Object.keys(pageFiles).forEach(decodePage);
  });

  function load() {
    // The data package's loader first: it must see Module before the program runs.
    ['snowrider-data.js', 'snowrider.js'].forEach(function(src) {
      var s = document.createElement('script');
      s.src = src;
      s.async = false;
      s.onerror = function() { fail('The game could not be downloaded. Check the connection and reload.'); };
      document.body.appendChild(s);
    });
  }

  // Every tab of this site shares one saved folder, and each writes all of it back: a
  // second tab would save over the first. The second waits, and starts (reading what
  // the first saved) once the first is closed. The lock goes with the page; without Web
  // Locks a lease in IndexedDB does the same (folder_lease.js).
  var waitText = 'Snow Rider is already open in another tab or window. Close it to play here.';
  var forever = function() { return new Promise(function() {}); };
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('snowrider-data-folder', {ifAvailable: true}, function(lock) {
      if (lock) {
        load();
        return forever();
      }
      status.textContent = waitText;
      return navigator.locks.request('snowrider-data-folder', function() {
        status.textContent = 'Loading…';
        load();
        return forever();
      });
    });
  } else {
    var lost = false;
    window.Module.snowFolderLost = function() { return lost; };
    snowFolderLease(function() {
      status.textContent = 'Loading…';
      load();
    }, function() {
      status.textContent = waitText;
    }, function() {
      // Frozen in the background, this tab let its lease run out and another tab took
      // the folder: this one saves nothing more, and starts over, waiting for the other
      // to close and then playing on its saves.
      lost = true;
      location.reload();
    });
  }

  // A page the browser kept in its back-forward cache (WebKit keeps the game's) comes back
  // with the saved folder it had in memory when it was left, though another page of the
  // game may have saved since, and would save its older folder over that: it starts over
  // instead, from what is saved, and takes its turn for the folder as any new page does.
  window.addEventListener('pageshow', function(e) {
    if (e.persisted) location.reload();
  });

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function() {
      // Asks at every visit whether a new build is served: it installs beside the running
      // game, and the next visit is the new build, whole.
      navigator.serviceWorker.register('sw.js').then(function(r) {
        return r.update();
      }).catch(function(e) {
        console.log('snowrider: no offline copy: ' + e);
      });
    });
  }
})();
