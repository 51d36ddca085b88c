#pragma once
// Fills every layout value for the chosen screen mode and card speed.

void SetUpTableLayout();
