#pragma once

// Levels in dB and as linear factors, and the fader law between them: a fader position
// from 0 (bottom) to 1 (top), piecewise linear through (0, -200 dB), (0.03, -60),
// (0.15, -40), (0.3, -30), (0.5, -20) and (1, 0 dB), continued above with 40 dB per
// unit. With iTopGain above 0 the top of the fader stands for iTopGain dB.

// 10^(dB/20); 0 at -999 dB and below.
float DBToLinear(float iDB);
// 20 log10(factor); -999 for a factor of 0.
float LinearToDB(float iFactor);
float DBToScale(float iDB, float iTopGain);
float ScaleToDB(float iScale, float iTopGain);
