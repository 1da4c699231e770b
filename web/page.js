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

  // What the page's own parts show to the browser test.
  window.lumoraPage = window.lumoraPage || {};
  routeBackNavigation();
  keepStoreAfterAWin();
  handOverSharedLinks();

  // The browser's back (a phone's back gesture, the back button, Alt+Left) is the game's back
  // key, as Escape is: it closes the top popup, and on the home screen asks before leaving. From
  // the game's first frame on, an entry of the page's own stands on top of the history: a back
  // spends it and the game gets the key, then the entry is put back. Where the browser has close
  // watchers (a phone's back gesture goes to them first) one is kept as well, so back presses in
  // a row work without a tap between them. Leaving is the quit question's "Quit": the page goes
  // back past its entries once the store has been written. Before the game runs, or once it has
  // failed, back leaves as on any page.
  function routeBackNavigation() {
    var guard = { lumoraGuard: true };
    var running = false;
    var leaving = false;
    var watcher = null;

    function onGuard() { return !!(history.state && history.state.lumoraGuard); }
    function arm() {
      if (running && !leaving && !failed && !onGuard()) history.pushState(guard, '');
    }
    function back() {
      if (typeof Module._lumora_back === 'function') Module._lumora_back();
    }
    function watch() {
      if (typeof CloseWatcher !== 'function') return;
      try {
        watcher = new CloseWatcher();
      } catch (error) {
        watcher = null;
        return;
      }
      window.lumoraPage.closeWatcher = watcher;
      watcher.addEventListener('close', function () {
        watcher = null;
        if (leaving) return;
        if (failed) return history.back();
        back();
        watch();
      });
    }

    window.addEventListener('popstate', function () {
      if (!running || leaving || onGuard()) return;
      if (failed) return history.back();
      back();
      arm();
    });
    // Escape is already the game's key; as a close request as well it would act twice.
    window.addEventListener('keydown', function (event) {
      if (event.key === 'Escape' && watcher) event.preventDefault();
    }, true);
    // Browsers skip history entries a page added before anyone touched it: the entry is put in
    // place again with the next tap or key.
    ['pointerdown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, arm, true);
    });

    var firstFrame = Module.onFirstFrame;
    Module.onFirstFrame = function () {
      if (firstFrame) firstFrame();
      running = true;
      arm();
      watch();
    };
    Module.onGameEnded = function () {
      leaving = true;
      if (watcher) watcher.destroy();
      watcher = null;
      whenStored(function () {
        history.go(onGuard() ? -2 : -1);
        // Nowhere to go back to (the installed app, a fresh tab): say so instead of a frozen game.
        setTimeout(function () {
          showNotice('Lumora has closed. Reload the page to play again.');
        }, 1000);
      });
    };
  }

  // A shared level's link opened in this tab while the game runs ("#l=CODE" after the address)
  // goes to the game, which shows it; the link the page was opened with the game reads itself.
  // Anything longer than a link the game makes stays here.
  function handOverSharedLinks() {
    window.addEventListener('hashchange', function () {
      var fragment = location.hash;
      if (!fragment || fragment.length > 2048 || typeof Module._lumora_open_link !== 'function') {
        return;
      }
      Module.ccall('lumora_open_link', null, ['string'], [fragment]);
    });
  }

  // Calls `then` once the store's last write has reached IndexedDB (a second at most).
  function whenStored(then) {
    var storage = Module.lumoraStorage;
    if (!storage || !storage.persistent) return then();
    var before = storage.flushes;
    var start = performance.now();
    storage.flush();
    (function check() {
      if (storage.flushes > before || performance.now() - start > 1000) then();
      else setTimeout(check, 20);
    })();
  }

  // After a won level the store holds progress worth keeping: ask the browser once not to clear
  // it under storage pressure. A browser may refuse or never answer; the game goes on either way.
  function keepStoreAfterAWin() {
    var asked = false;
    Module.onLevelWon = function () {
      if (asked) return;
      asked = true;
      var storage = navigator.storage;
      if (!storage || typeof storage.persist !== 'function') return;
      Promise.resolve(typeof storage.persisted === 'function' ? storage.persisted() : false)
        .then(function (kept) { return kept || storage.persist(); })
        .then(function (kept) { window.lumoraPage.storeKept = !!kept; })
        .catch(function () {});
    };
  }
})();
