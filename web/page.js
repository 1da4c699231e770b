// The page around the game: the canvas, the download bar, messages that must never leave a
// blank page, and the service worker that keeps the game for playing offline.
'use strict';
(function () {
  var loading = document.getElementById('loading');
  var fill = loading.querySelector('.fill');
  var status = loading.querySelector('.status');
  var notice = document.getElementById('notice');
  var canvas = document.getElementById('canvas');
  var failed = false;

  function fail(message) {
    if (failed) return;
    failed = true;
    loading.classList.remove('done');
    loading.classList.add('failed');
    status.textContent = 'Lumora could not start: ' + message;
  }

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
  }
  // Read once, a tap puts the message away.
  notice.addEventListener('click', function () { notice.hidden = true; });

  // A lost WebGL context is one the game cannot draw on again: say so instead of freezing.
  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    showNotice('The graphics stopped responding. Reload the page to go on playing.');
  });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  window.Module = {
    canvas: canvas,
    arguments: ['--assets', '/assets'],
    // The game's log ("[warning] ...", "[error] ...", "[event] ...") in the browser's console
    // at the same levels.
    print: function (text) { console.log(text); },
    printErr: function (text) {
      if (/^\[error\]/.test(text)) console.error(text);
      else if (/^\[warning\]/.test(text)) console.warn(text);
      else console.log(text);
    },
    setStatus: function (text) {
      if (failed || !text) return;
      // The file packager reports "Downloading data... (loaded/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (m) {
        var share = Number(m[1]) / Math.max(1, Number(m[2]));
        fill.style.width = Math.round(share * 100) + '%';
        status.textContent = 'Downloading… ' + Math.round(share * 100) + '%';
      } else {
        status.textContent = text.replace(/\.\.\./g, '…');
      }
    },
    monitorRunDependencies: function (left) {
      if (left === 0 && !failed) {
        fill.style.width = '100%';
        status.textContent = 'Starting…';
      }
    },
    onStorageUnavailable: function () {
      showNotice('This browser does not let the game store data (private browsing?): ' +
                 'your progress will not be kept after this visit.');
    },
    onFirstFrame: function () {
      window.lumoraFirstFrameAt = performance.now();
      loading.classList.add('done');
    },
    onAbort: function (what) { fail(String(what)); }
  };

  window.addEventListener('error', function (event) {
    if (!window.lumoraFirstFrameAt) fail(event.message || 'a script failed');
  });
  if (typeof WebAssembly !== 'object') fail('this browser cannot run WebAssembly.');

  // Over plain HTTP from another machine (a phone on the same network) the game plays, but
  // browsers keep installing and the service worker's offline play for secure pages.
  function noteInsecurePage() {
    if (window.isSecureContext !== false) return;
    showNotice('Lumora plays here, but installing it as an app and playing offline need a ' +
               'secure (https://) address.');
  }
  noteInsecurePage();

  if ('serviceWorker' in navigator && (location.protocol === 'https:' ||
                                       location.hostname === 'localhost' ||
                                       location.hostname === '127.0.0.1')) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.log('lumora: offline play is not available: ' + error);
      });
    });
  }
})();
