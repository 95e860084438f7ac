#include "engine/platform/Memory.h"

#include <malloc.h>

#include "engine/platform/Files.h"

namespace engine::Memory {
namespace {

double StatusInMegabytes(std::string_view field) {
    const std::string status = Files::Read("/proc/self/status").value_or("");
    const std::size_t at = status.find(field);
    return at == status.npos ? 0 : std::stod(status.substr(at + field.size())) / 1024;
}

}  // namespace

double ResidentMegabytes() { return StatusInMegabytes("VmRSS:"); }
double PeakResidentMegabytes() { return StatusInMegabytes("VmHWM:"); }

void ReturnFreed() { malloc_trim(0); }

}  // namespace engine::Memory
