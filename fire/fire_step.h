// One generation of the fire, computed in the pbuffer and copied into
// fireTexture, run at most once per frame when the timer gate opens.
#pragma once

// True when a step is due at timer time `now`; the step is then taken as
// started at `now`.
bool fireStepGateOpens(double now);

void runFireStep();

// The gate and, when it opens, the step.
void updateFire();
