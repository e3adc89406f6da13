#pragma once
// The page-layout application runs a script beside the updater over COM automation.

// version 0: CS4 and "cs4_idml.jsx"; any other: CS5 and "cs5_idml.jsx". 0 on success, 10 to 13
// for the step that failed.
int RunLayoutScript(int version);
