// Runs inside the game's module before main: the command line taken from the
// page's address, the settings store's file system, and the automation hooks.
//
//   index.html                         play; the settings persist in IndexedDB
//   index.html?script=FILE&seed=N&date=YYYY-MM-DD+HH:MM:SS
//                                      play the script FILE (same server only)
//                                      on a throw-away store; each trace line
//                                      goes to window.velmoTrace and the console,
//                                      and the run's exit status to window.velmoDone
//   ...&headless=1                     benchmarks: the same without drawing or trace
(function () {
  const query = new URLSearchParams(location.search);
  const script = query.get('script');
  const page = (Module['velmoPage'] = {persistent: script === null, syncing: false, syncAgain: false});
  const args = [];
  const fail = (text) => {
    if (Module['velmoShowError']) Module['velmoShowError'](text);
    console.error('velmo: ' + text);
    window.velmoDone = 2;
  };

  if (script !== null) {
    window.velmoTrace = [];
    args.push('--prefs', '/run/prefs.db', '--script', '/run/script', '--fixed-dt');
    if (query.has('seed')) args.push('--seed', query.get('seed'));
    if (query.has('date')) args.push('--date', query.get('date'));
    // Benchmarks only: frames with nowhere to go, as fast as the page allows,
    // and no trace (as the desktop's benchmark runs have none).
    if (query.get('headless') === '1') args.push('--headless');
    else args.push('--trace', '/dev/stdout');
  } else {
    args.push('--prefs', '/velmo/prefs.db');
  }
  Module['arguments'] = args;

  Module['print'] = (line) => {
    if (window.velmoTrace && line.startsWith('{"frame":')) window.velmoTrace.push(line);
    console.log(line);
  };
  Module['printErr'] = (line) => {
    console.error(line);
    if (line.startsWith('velmo: ') && Module['velmoShowError']) Module['velmoShowError'](line.slice(7));
  };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(() => {
    // The file system is laid out as an installed tree: the game's files are
    // under /share/velmo, and the running binary, from which the game finds
    // them, is named /bin/velmo.
    FS.symlink('/bin/velmo', '/proc/self/exe');
    if (script === null) {
      // The store's folder lives in IndexedDB: read it back before the game starts.
      FS.mkdir('/velmo');
      FS.mount(IDBFS, {}, '/velmo');
      addRunDependency('velmo-store');
      FS.syncfs(true, (err) => {
        if (err) console.error('velmo: the stored settings could not be read: ' + err);
        removeRunDependency('velmo-store');
      });
      return;
    }
    FS.mkdirTree('/run');
    // The game waits for the script; a script refused here keeps it waiting.
    addRunDependency('velmo-script');
    // Only a file of this page's own server is played, never another site's.
    let url;
    try {
      url = new URL(script, location.href);
    } catch (err) {
      fail('script ' + script + ': not an address');
      return;
    }
    if (url.origin !== location.origin) {
      fail('script ' + script + ': only a file from this page\'s own server can be played');
      return;
    }
    fetch(url)
      .then((response) => {
        if (!response.ok) throw new Error('the server answered ' + response.status);
        return response.text();
      })
      .then((text) => {
        FS.writeFile('/run/script', text);
        removeRunDependency('velmo-script');
      })
      .catch((err) => fail('script ' + script + ': ' + err.message));
  });
})();
