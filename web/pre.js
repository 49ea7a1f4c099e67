// The page's side of the game: the command line from the address, saves kept
// in IndexedDB, reachability, the hide/unload save and the test hooks.
(function () {
  var query = new URLSearchParams(location.search);
  var args = ['--data-dir', '/data'];
  var w = Math.max(64, Math.round(innerWidth)), h = Math.max(64, Math.round(innerHeight));
  args.push('--size', w + 'x' + h);
  if (query.get('autoplay') === '1') {
    args.push('--autoplay', '--player', query.get('player') || 'bot', '--seed', query.get('seed') || '7',
              '--report', '/tmp/report.json');
  }
  if (query.get('seconds')) args.push('--seconds', query.get('seconds'));
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  Module.online = navigator.onLine;
  addEventListener('online', function () { Module.online = true; });
  addEventListener('offline', function () { Module.online = false; });

  // One copy to IndexedDB at a time; a write during a copy asks for one more.
  var syncing = false, again = false;
  Module.persistFiles = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      // A file renamed while the copy ran (a save's temporary): copy again.
      if (err && err.errno === 44) again = true;
      else if (err) console.error('saving to IndexedDB failed', err.errno, err.message);
      if (again) { again = false; Module.persistFiles(); }
    });
  };
  // Pushed, not replaced: the packaged data loads from preRun too.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('idbfs');
    FS.syncfs(true, function (err) {
      if (err) console.error('reading IndexedDB failed', err);
      removeRunDependency('idbfs');
    });
  });
  // A file's FNV-1a digest, or null: the tests compare saves across reloads.
  function digest(file) {
    try {
      var bytes = FS.readFile(file), h = 0x811c9dc5;
      for (var i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 0x01000193) >>> 0;
      return bytes.length + ':' + h.toString(16);
    } catch (e) { return null; }
  }
  var atStart = null;
  Module.onRuntimeInitialized = function () { atStart = digest('/data/product.sav'); };

  function visible(on) { if (Module._shardfall_page_visible) Module._shardfall_page_visible(on ? 1 : 0); }
  document.addEventListener('visibilitychange', function () { visible(document.visibilityState === 'visible'); });
  addEventListener('pagehide', function () { visible(false); });

  window.shardfall = {
    report: function () {
      try { return FS.readFile('/tmp/report.json', { encoding: 'utf8' }); } catch (e) { return null; }
    },
    digest: digest,
    // The save as IndexedDB gave it to this page, before the game ran.
    saveAtStart: function () { return atStart; },
    module: Module,
  };
})();
