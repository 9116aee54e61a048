#pragma once

#include "lab/experiment.h"
#include "lab/measurement.h"

// The page's one apparatus, which its controls drive; valid once the page
// has started it (kel_start).
kelmaritor::Experiment& PageApparatus();

// The coil pair of the page's e/m lab, and a pair brought in from outside
// (a setup link): chosen as the school pair it is, else as values of one's own.
kelmaritor::CoilPair PageCoils();
void ChoosePageCoils(const kelmaritor::CoilPair& pair);

// The page's e/m lab: its coil pair, readings and table.
namespace kelmaritor {
class EmLab;
}
kelmaritor::EmLab& PageLab();
