// The page the program lives in: its canvas, title and status line, and the
// files it offers for download (JavaScript in the page, called from here).
#pragma once

namespace page {

void setTitle(const char* title);
// The plain sentence the page shows under the canvas.
void say(const char* sentence);
// Offers a finished file of the in-memory file system as a download.
void offerDownload(const char* fileName);
// A run of the program begins: no frame shown yet; the last run's log is
// kept as the previous one.
void runStarts();
// Gives control back to the browser until its next animation frame; the
// first frame of a run says that the fire burns.
void waitForAnimationFrame();
// Whether the program has shown a frame in this run.
bool framesShown();
// Writes the page's folder (the log, the screenshots' names) to the
// browser's storage, where the next load of the page finds it.
void keepTheFolder();
// Says in the log that the browser took the WebGL context away.
void noteContextLost();
// Gives control back to the browser until it restores the lost WebGL context.
void waitForContextBack();
// Offers to light the fire again and gives control back to the browser
// until the user asks for it.
void waitForRelight();
// Milliseconds on the browser's monotonic clock.
double now();

}  // namespace page
