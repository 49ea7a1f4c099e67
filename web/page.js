// Loading bar, the tap-to-play cover (a tap is what lets a browser start the
// sound) and the service worker. The game itself starts behind the cover.
(function () {
  var fill = document.getElementById('fill'), play = document.getElementById('play');
  var cover = document.getElementById('cover'), bar = document.getElementById('bar');
  window.Module = {
    setStatus: function (text) {
      var m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = (100 * m[1] / m[2]) + '%';
    },
    monitorRunDependencies: function (left) { if (left === 0) fill.style.width = '100%'; },
    postRun: [function () { bar.style.display = 'none'; play.style.display = 'block'; }],
  };
  play.addEventListener('click', function () {
    var sdl = window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
    cover.remove();
    document.getElementById('canvas').focus();
  });
  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline start', e); });
  var s = document.createElement('script');
  s.src = 'shardfall.js';
  document.body.appendChild(s);
})();
