// The check runs in a fresh folder of the in-memory file system, as under
// Wine, not in its root (which holds /dev, /tmp and the rest).
Module['preRun'] = [function () { FS.mkdir('/check'); FS.chdir('/check'); }];
