#pragma once
// The R key's animation: the human's hand flies together onto slot 0 and back out, sorted.

void StartHandGather(float& x, float& y);
void StartHandSpread();
void StepHandRegroup();
void StopHandRegroup();
