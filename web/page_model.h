#pragma once

#include "lab/experiment.h"

// The page's one apparatus, which its controls drive; valid once the page
// has started it (kel_start).
kelmaritor::Experiment& PageApparatus();
