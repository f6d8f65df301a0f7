// The page side of web_audio_output: one AudioContext, a script processor that pulls
// from the mixer in wasm, and the rules browsers ask for: resume on the player's first
// gesture, suspend while the page is hidden.
mergeInto(LibraryManager.library, {
  $SnowAudio: {
    context: null,
    node: null,
    unlocked: false,
    gestures: ['touchstart', 'touchend', 'mousedown', 'pointerup', 'keydown'],
    resume: function() {
      var a = SnowAudio.context;
      if (!a || document.hidden || a.state === 'running' || a.state === 'closed') return;
      var p = a.resume();
      if (p && p.then) {
        p.then(function() { SnowAudio.unlocked = true; }, function() {});
      }
    },
    onGesture: function() { SnowAudio.resume(); },
    onVisibility: function() {
      var a = SnowAudio.context;
      if (!a || a.state === 'closed') return;
      if (document.hidden) {
        a.suspend();
      } else if (SnowAudio.unlocked) {
        SnowAudio.resume();
      }
    },
  },

  snow_audio_open__deps: ['$SnowAudio'],
  snow_audio_open: function(rate, frames, buffer, output) {
    var Ctor = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
    if (!Ctor) return 0;
    var a = null;
    try {
      a = new Ctor({sampleRate: rate, latencyHint: 'interactive'});
    } catch (e) {
      try {
        a = new Ctor();
      } catch (e2) {
        return 0;
      }
    }
    var node;
    try {
      node = a.createScriptProcessor(frames, 0, 2);
    } catch (e) {
      a.close();
      return 0;
    }
    node.onaudioprocess = function(ev) {
      var out = ev.outputBuffer;
      var n = out.length;
      _snow_audio_fill(output, n);
      var left = out.getChannelData(0), right = out.getChannelData(1);
      var base = buffer >> 2;
      for (var i = 0; i < n; ++i) {
        left[i] = HEAPF32[base + 2 * i];
        right[i] = HEAPF32[base + 2 * i + 1];
      }
    };
    node.connect(a.destination);
    // Running once, by a gesture or because the browser let it start, means the player
    // may hear it again after a hide without touching the page first.
    a.onstatechange = function() {
      if (a.state === 'running') SnowAudio.unlocked = true;
    };
    if (a.state === 'running') SnowAudio.unlocked = true;
    SnowAudio.context = a;
    SnowAudio.node = node;
    SnowAudio.gestures.forEach(function(t) {
      document.addEventListener(t, SnowAudio.onGesture, true);
    });
    document.addEventListener('visibilitychange', SnowAudio.onVisibility);
    return a.sampleRate | 0;
  },

  snow_audio_close__deps: ['$SnowAudio'],
  snow_audio_close: function() {
    SnowAudio.gestures.forEach(function(t) {
      document.removeEventListener(t, SnowAudio.onGesture, true);
    });
    document.removeEventListener('visibilitychange', SnowAudio.onVisibility);
    if (SnowAudio.node) {
      SnowAudio.node.onaudioprocess = null;
      SnowAudio.node.disconnect();
    }
    if (SnowAudio.context) SnowAudio.context.close();
    SnowAudio.node = null;
    SnowAudio.context = null;
  },
});
