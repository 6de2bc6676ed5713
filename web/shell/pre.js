// Before the game starts: the save folder comes from the browser's IndexedDB. A save that cannot
// be read is never overwritten: the game then runs without copying its store back.
Module.preRun = Module.preRun || [];

// IDBFS hands a copy that the browser aborted (its storage full) to no one: the copy would never
// end. Every abort or error of its transaction now ends the copy, once, with the browser's error.
function frostdigReportAbortedCopies() {
  var reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function (src, dst, callback) {
    var db = src.type === "remote" ? src.db : dst.db;
    var ended = false;
    var end = function (error) {
      if (!ended) {
        ended = true;
        callback(error);
      }
    };
    db.transaction = function () {
      var transaction = IDBDatabase.prototype.transaction.apply(db, arguments);
      transaction.addEventListener("abort", function () {
        end(transaction.error || new Error("the browser aborted the copy"));
      });
      transaction.addEventListener("error", function (event) {
        end((event.target && event.target.error) || transaction.error || new Error("the copy failed"));
      });
      return transaction;
    };
    try {
      return reconcile.call(this, src, dst, end);
    } finally {
      delete db.transaction;
    }
  };
}

Module.preRun.push(function () {
  frostdigReportAbortedCopies();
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
