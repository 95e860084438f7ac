#include "engine/platform/Memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "engine/platform/Files.h"

namespace engine::Memory {
namespace {

double StatusInMegabytes(std::string_view field) {
    const std::string status = Files::Read("/proc/self/status").value_or("");
    const std::size_t at = status.find(field);
    return at == status.npos ? 0 : std::stod(status.substr(at + field.size())) / 1024;
}

constexpr int HeapReserve = 128 << 20;

/// Grows the heap without touching it, and asks for huge pages there: page faults are a third of the start-up time.
void ReserveHugePages() {
    constexpr std::uintptr_t PageMask = 4095;
    char* const before = static_cast<char*>(sbrk(0));
    mallopt(M_TOP_PAD, HeapReserve);
    void* volatile growth = std::malloc(HeapReserve / 8);
    std::free(growth);
    mallopt(M_TOP_PAD, 128 << 10);
    char* const start = before + (-reinterpret_cast<std::uintptr_t>(before) & PageMask);
    if (char* const end = static_cast<char*>(sbrk(0)); end > start) madvise(start, end - start, MADV_HUGEPAGE);
}

}  // namespace

double ResidentMegabytes() { return StatusInMegabytes("VmRSS:"); }
double PeakResidentMegabytes() { return StatusInMegabytes("VmHWM:"); }

void PrepareHeap() {
    // A software rasteriser takes and frees large blocks each frame; giving them back to the system halves its speed.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 2 * HeapReserve);
    ReserveHugePages();
}

void ReturnFreed() {
    malloc_trim(0);
    ReserveHugePages();
}

}  // namespace engine::Memory
