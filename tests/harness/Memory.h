#pragma once

/// This process's resident memory now, and at its highest so far, in megabytes.
double ResidentMegabytes();
double PeakResidentMegabytes();
