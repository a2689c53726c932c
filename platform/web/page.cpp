#include "platform/web/page.h"

#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(void, setPageTitle, (const char* title), {
    document.title = UTF8ToString(title);
});

EM_JS(void, showSentence, (const char* sentence), {
    var status = document.getElementById('status');
    if (status) status.textContent = UTF8ToString(sentence);
    console.log('page: ' + UTF8ToString(sentence));
});

// Once offered, the file's bytes leave the page's memory; its name stays, empty,
// so that the next screenshot takes the next name, after a reload too (the
// folder is kept in the browser's IndexedDB, see index.html). The blob's URL
// is let go once the browser has taken the download from it.
EM_JS(void, downloadFile, (const char* fileName), {
    if (typeof document === 'undefined') return;
    var name = UTF8ToString(fileName);
    var bytes = FS.readFile(name);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
    FS.truncate(name, 0);
    if (typeof calorithKeepFiles === 'function') calorithKeepFiles();
    console.log('offered: ' + name + ' (' + bytes.length + ' bytes)');
});

EM_JS(void, sleepUntilContextRestored, (), {
    Asyncify.handleSleep(function(wakeUp) {
        var canvas = document.getElementById('canvas');
        if (!canvas.getContext('webgl2').isContextLost()) return setTimeout(wakeUp, 0);
        canvas.addEventListener('webglcontextrestored', function() { wakeUp(); }, {once: true});
    });
});

EM_JS(void, noteTheLoss, (), {
    try {
        appendToLog('<!> WebGL context lost: the fire stops until the browser restores it');
    } catch (e) {
        // no log to write to
    }
});

EM_JS(void, startRun, (), {
    if (typeof calorithRunStarts === 'function') calorithRunStarts();
});

EM_JS(void, keepFiles, (), {
    if (typeof calorithKeepFiles === 'function') calorithKeepFiles();
});

// Asyncify unwinds the C++ stack so that the browser can run its events, and wakeUp resumes it
// where it stopped.
EM_JS(void, sleepUntilAnimationFrame, (), {
    Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); });
});

EM_JS(void, sleepUntilRelit, (), {
    Asyncify.handleSleep(function(wakeUp) {
        var button = document.getElementById('relight');
        button.hidden = false;
        button.addEventListener('click', function() {
            button.hidden = true;
            document.getElementById('canvas').focus();
            wakeUp();
        }, {once: true});
    });
});
// clang-format on

}  // namespace

namespace page {

void setTitle(const char* title) { setPageTitle(title ? title : ""); }

void say(const char* sentence) { showSentence(sentence); }

void offerDownload(const char* fileName) { downloadFile(fileName); }

namespace {

bool anyFrameShown = false;

}  // namespace

void runStarts() {
    anyFrameShown = false;
    startRun();
}

void waitForAnimationFrame() {
    if (!anyFrameShown) {
        say("The fire is burning. Click it to give it the keys: P pauses, U resumes, F1 saves a screenshot, "
            "Esc puts it out.");
        keepFiles();  // the start-up's log, kept even if the tab is closed while it burns
    }
    anyFrameShown = true;
    sleepUntilAnimationFrame();
}

void waitForRelight() { sleepUntilRelit(); }

void keepTheFolder() { keepFiles(); }

void waitForContextBack() { sleepUntilContextRestored(); }

void noteContextLost() { noteTheLoss(); }

bool framesShown() { return anyFrameShown; }

double now() { return emscripten_get_now(); }

}  // namespace page
