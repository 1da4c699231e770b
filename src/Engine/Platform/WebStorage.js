// Lasting storage for the settings store (see WebStorage.h), joined to the game's script with
// --pre-js. Before main runs, the folder is mounted on IndexedDB and read into memory; flush()
// writes it back at once.
//
// One tab plays at a time: each tab holding a copy of the store in memory and writing it back
// would put one tab's progress over the other's. The tab that plays holds the "lumora-store" lock
// (the Web Locks API; where it is missing, a handshake on a BroadcastChannel); a tab that finds
// it held shows "Lumora is open in another tab" with "Play here", which asks the playing tab to
// write its store back, let go and show the same notice, and then starts the game here, reading
// the store afresh. A tab that does not hold the lock writes nothing.
(function () {
  var folder = '/lumora';
  var lockName = 'lumora-store';
  var storage = {
    persistent: false,
    problem: '',
    // Writes that reached IndexedDB (read by the browser test).
    flushes: 0,
    warned: false,
    // The files IndexedDB holds, so that a file gone from the folder goes from there too.
    known: {},
    // This tab plays: it may write the store back.
    holdsLock: false,
    // How the lock is kept: "locks", "channel" or "none" (no way to ask other tabs).
    lockKind: '',
    flush: function (then) {
      if (!storage.persistent || !storage.holdsLock) {
        if (then) then();
        return;
      }
      if (!writeNow(then)) FS.syncfs(false, function (error) { done(error); if (then) then(); });
    }
  };
  Module.lumoraStorage = storage;

  function done(error) {
    if (!error) {
      storage.flushes += 1;
    } else if (!storage.warned) {
      storage.warned = true;
      console.warn('[warning] progress could not be written to IndexedDB: ' + error);
    }
  }

  // ---- one tab at a time -------------------------------------------------------------------
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(lockName) : null;
  var letGo = null;      // ends this tab's hold on the lock
  var started = false;   // the game started in this tab (its store in memory is this tab's)

  function notice(show) {
    var box = document.getElementById('lumora-tab-notice');
    if (!show) {
      if (box) box.remove();
      return;
    }
    if (box) return;
    box = document.createElement('div');
    box.id = 'lumora-tab-notice';
    box.setAttribute('role', 'alertdialog');
    box.style.cssText = 'position:fixed;inset:0;z-index:1000;display:flex;flex-direction:column;' +
      'align-items:center;justify-content:center;gap:22px;background:#0a0e2a;color:#cfd8ff;' +
      'font:600 18px/1.35 system-ui,sans-serif;text-align:center;padding:24px;box-sizing:border-box';
    var text = document.createElement('div');
    text.textContent = 'Lumora is open in another tab';
    var button = document.createElement('button');
    button.id = 'lumora-play-here';
    button.textContent = 'Play here';
    button.style.cssText = 'min-width:180px;min-height:52px;border:0;border-radius:26px;' +
      'background:linear-gradient(90deg,#3aa0ff,#9b6bff);color:#fff;font:700 18px system-ui,sans-serif';
    button.addEventListener('click', playHere);
    box.appendChild(text);
    box.appendChild(button);
    document.body.appendChild(box);
  }

  // Another tab asked to play: write back what this tab holds, then let go and say so.
  function giveWay() {
    if (!storage.holdsLock) return;
    storage.flush(function () {
      storage.holdsLock = false;
      if (letGo) letGo();
      letGo = null;
      if (channel && storage.lockKind === 'channel') channel.postMessage({ type: 'released' });
      // The game stays as it was behind the notice; its frames stop until "Play here".
      try {
        if (typeof Browser !== 'undefined' && Browser.mainLoop) Browser.mainLoop.pause();
      } catch (error) {
        // A build without the main loop helpers just keeps drawing under the notice.
      }
      notice(true);
    });
  }

  function playHere() {
    var button = document.getElementById('lumora-play-here');
    if (button) button.disabled = true;
    if (channel) channel.postMessage({ type: 'take' });
    // A tab whose game already ran holds an old copy of the store: it starts again from the
    // stored one, and takes the lock on the way.
    if (started) {
      waitForLock(function () {
        try { sessionStorage.setItem(lockName, 'play here'); } catch (error) { /* private mode */ }
        location.reload();
      });
      return;
    }
    waitForLock(function () { notice(false); proceed(); });
  }

  var proceed = function () {};

  // Calls `then` once this tab holds the lock, waiting for the holder to let go.
  function waitForLock(then) {
    if (storage.lockKind === 'locks') {
      navigator.locks.request(lockName, function () {
        return hold(then);
      });
    } else if (storage.lockKind === 'channel') {
      var taken = false;
      var onReleased = function (event) {
        if (taken || !event.data || event.data.type !== 'released') return;
        taken = true;
        channel.removeEventListener('message', onReleased);
        hold(then);
      };
      channel.addEventListener('message', onReleased);
      // A holder that closed meanwhile answers nothing.
      setTimeout(function () { onReleased({ data: { type: 'released' } }); }, 1500);
    } else {
      hold(then);
    }
  }

  function hold(then) {
    storage.holdsLock = true;
    then();
    return new Promise(function (resolve) { letGo = resolve; });
  }

  // Calls `play` at once when no other tab plays, else shows the notice and calls it once the
  // player chose this tab and the other one let go.
  function takeLockOrWait(play) {
    proceed = play;
    var chosen = false;  // the player chose this tab before it was reloaded
    try {
      chosen = sessionStorage.getItem(lockName) === 'play here';
      sessionStorage.removeItem(lockName);
    } catch (error) {
      chosen = false;
    }
    if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request) {
      storage.lockKind = 'locks';
      // The page before the reload held the lock for this one: wait for it to go.
      if (chosen) {
        navigator.locks.request(lockName, function () { return hold(play); });
        return;
      }
      navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
        if (!lock) {
          notice(true);
          return null;
        }
        return hold(play);
      });
    } else if (channel) {
      storage.lockKind = 'channel';
      var answered = false;
      var onHere = function (event) {
        if (event.data && event.data.type === 'here') answered = true;
      };
      channel.addEventListener('message', onHere);
      channel.postMessage({ type: 'who' });
      setTimeout(function () {
        channel.removeEventListener('message', onHere);
        if (answered) {
          notice(true);
        } else {
          hold(play);
        }
      }, 300);
    } else {
      storage.lockKind = 'none';
      hold(play);
    }
  }

  if (channel) {
    channel.addEventListener('message', function (event) {
      var type = event.data && event.data.type;
      if (type === 'take') giveWay();
      if (type === 'who' && storage.holdsLock) channel.postMessage({ type: 'here' });
    });
  }

  // Every file of the folder in one IndexedDB transaction, issued before this returns: it
  // commits as soon as the current task ends, even while frames keep the page busy (FS.syncfs
  // first reads what IndexedDB holds, one round trip per step: hundreds of milliseconds on a
  // busy page). The entries are the ones IDBFS itself writes, so its read at the next start
  // finds them. Returns false where IDBFS lacks these steps.
  function writeNow(then) {
    if (!IDBFS.getDB || !IDBFS.loadLocalEntry || !IDBFS.storeRemoteEntry ||
        !IDBFS.removeRemoteEntry) return false;
    var wrote = false;
    // The connection is open since the folder was read, so this answers at once.
    IDBFS.getDB(folder, function (error, db) {
      if (error) return;
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      transaction.oncomplete = function () { done(null); if (then) then(); };
      transaction.onabort = function () {
        done(transaction.error || 'the write was refused');
        if (then) then();
      };
      var present = {};
      FS.readdir(folder).forEach(function (name) {
        var path = folder + '/' + name;
        if (name === '.' || name === '..' || !FS.isFile(FS.stat(path).mode)) return;
        present[path] = true;
        IDBFS.loadLocalEntry(path, function (failed, entry) {
          if (!failed) IDBFS.storeRemoteEntry(store, path, entry, function () {});
        });
      });
      Object.keys(storage.known).forEach(function (path) {
        if (!present[path]) IDBFS.removeRemoteEntry(store, path, function () {});
      });
      storage.known = present;
      wrote = true;
    });
    return wrote;
  }

  function mount() {
    addRunDependency('lumora-storage');
    // The store is read only once this tab plays: a waiting tab reads what the other wrote.
    takeLockOrWait(function () {
      started = true;
      readStore();
    });
  }

  function readStore() {
    var answered = false;
    function ready(problem) {
      if (answered) return;
      answered = true;
      if (problem) {
        storage.persistent = false;
        storage.problem = String(problem.message || problem);
        if (Module.onStorageUnavailable) Module.onStorageUnavailable(storage.problem);
      } else {
        storage.persistent = true;
      }
      removeRunDependency('lumora-storage');
    }
    FS.mkdir(folder);
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, folder);
      FS.syncfs(true, function (error) {
        if (!error) {
          FS.readdir(folder).forEach(function (name) {
            if (name !== '.' && name !== '..') storage.known[folder + '/' + name] = true;
          });
        }
        ready(error ? new Error('IndexedDB refused: ' + (error.message || error)) : null);
      });
    } catch (error) {
      ready(new Error('IndexedDB refused: ' + (error.message || error)));
    }
    // A database that never answers must not keep the game from starting.
    setTimeout(function () { ready(new Error('IndexedDB did not answer')); }, 10000);
  }

  Module.preRun = [].concat(Module.preRun || [], mount);

  // Written back again whenever the page may be going away.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') storage.flush();
  });
  window.addEventListener('pagehide', function () { storage.flush(); });
})();
