// The two start-up steps that differ between the programs: which display
// drivers are registered, and which adapters are accepted.
#pragma once

// Registers the edition's display drivers, before the font.
void register_edition_drivers();

// Run right before initgraph: returns when graphics may start; otherwise
// writes the refusal line and exits 255, the display untouched.
void adapter_test_before_graphics();

// Run right after initgraph: returns when the adapter is accepted; otherwise
// puts the display back in text mode, writes the refusal line and exits 255.
void adapter_test(int driver, int mode);
