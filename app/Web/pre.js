// Runs inside the program's script before main(). The data folder is the browser's persistent storage
// (IndexedDB through the toolchain's file system): it is read in before main() starts, and written back
// within a second of a change and whenever the page is hidden or closed.
var WATERBLOOM_DATA_HOME = '/data';
// The address's options the program takes as its command line's: ?autoplay=N&seed=S runs the bot as
// --autoplay N --seed S does, ?level=L starts on a level. Others are left to the page.
var WATERBLOOM_OPTIONS = [['autoplay', '--autoplay'], ['seed', '--seed'], ['level', '--level']];
var waterbloomSyncing = false;
var waterbloomSyncAgain = false;

function waterbloomSyncStorage() {
  if (waterbloomSyncing) {
    waterbloomSyncAgain = true;
    return;
  }
  waterbloomSyncing = true;
  FS.syncfs(false, function (error) {
    waterbloomSyncing = false;
    if (error)
      console.error('waterbloom: the progress could not be stored: ' + error);
    if (waterbloomSyncAgain) {
      waterbloomSyncAgain = false;
      waterbloomSyncStorage();
    }
  });
}

function waterbloomSetHidden(hidden) {
  if (!Module['calledRun'])
    return;
  Module['_waterbloom_set_page_hidden'](hidden ? 1 : 0);
  // After the game's own save on going to the background.
  waterbloomSyncStorage();
}

function waterbloomArgumentsFrom(search) {
  var query = new URLSearchParams(search);
  var programArguments = [];
  WATERBLOOM_OPTIONS.forEach(function (option) {
    var value = query.get(option[0]);
    if (value !== null)
      programArguments.push(option[1], value);
  });
  return programArguments;
}

Module['arguments'] = waterbloomArgumentsFrom(window.location.search);

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(WATERBLOOM_DATA_HOME);
  FS.mount(IDBFS, {}, WATERBLOOM_DATA_HOME);
  ENV['XDG_DATA_HOME'] = WATERBLOOM_DATA_HOME;
  addRunDependency('waterbloom-storage');
  FS.syncfs(true, function (error) {
    if (error)
      console.error('waterbloom: the stored progress could not be read: ' + error);
    removeRunDependency('waterbloom-storage');
  });
});

Module['postRun'] = Module['postRun'] || [];
Module['postRun'].push(function () {
  // syncfs writes only what changed since the last sync, so an idle second costs one look at the folder.
  setInterval(waterbloomSyncStorage, 1000);
  document.addEventListener('visibilitychange', function () {
    waterbloomSetHidden(document.visibilityState === 'hidden');
  });
  window.addEventListener('pagehide', function () { waterbloomSetHidden(true); });
  window.addEventListener('pageshow', function () {
    waterbloomSetHidden(document.visibilityState === 'hidden');
  });
});

// The toolchain's OpenAL resumes its suspended audio on the first touchstart, keydown or mousedown. A
// browser lets sound start only inside a gesture, and a touch's gesture is its touchend, so on a phone the
// first tap would leave the game silent. Every touchend retries while the sound should play: iOS also
// interrupts it for a call.
function waterbloomResumeSoundOnTouch() {
  window.addEventListener('touchend', function () {
    if (typeof AL === 'undefined' || AL.paused)
      return;
    for (var id in AL.contexts) {
      var audio = AL.contexts[id].audioCtx;
      if (audio.state === 'suspended' || audio.state === 'interrupted')
        audio.resume();
    }
  }, { capture: true, passive: true });
}

waterbloomResumeSoundOnTouch();
