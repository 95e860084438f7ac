/*
 * Reads this process's memory figures from Linux's status file, which gives them in kB, hence the
 * division by 1024.
 */
#include "harness/Memory.h"

#include "engine/platform/Files.h"

namespace {

double StatusInMegabytes(std::string_view field) {
    const std::string status = engine::Files::Read("/proc/self/status").value();
    return std::stod(status.substr(status.find(field) + field.size())) / 1024;
}

}  // namespace

double ResidentMegabytes() { return StatusInMegabytes("VmRSS:"); }
double PeakResidentMegabytes() { return StatusInMegabytes("VmHWM:"); }
