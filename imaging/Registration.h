// Puts the imaging components into the class registry under their class identifiers. Safe to call
// more than once: each call (re)installs the same factories.
#pragma once

void RegisterImagingComponents();
