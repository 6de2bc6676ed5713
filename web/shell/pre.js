// Before the game starts: the save folder comes from the browser's IndexedDB. A save that cannot
// be read is never overwritten: the game then runs without copying its store back.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("frostdig-save");
  FS.syncfs(true, function (error) {
    if (error) {
      Module.frostdigSaveUnreadable = true;
      if (Module.frostdigNotice)
        Module.frostdigNotice("The saved game could not be read from this browser (" + error + "). " +
                              "You can play, but nothing is saved until the page is reloaded.");
    }
    removeRunDependency("frostdig-save");
  });
});
