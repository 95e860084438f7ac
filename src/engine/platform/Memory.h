#pragma once

/// This process's memory as the system reports it; zero where it does not.
namespace engine::Memory {

double ResidentMegabytes();
/// The most that has been resident at once.
double PeakResidentMegabytes();

/// Hands freed memory back to the system, which the allocator is set not to do by itself. It takes milliseconds.
void ReturnFreed();

/// Tunes the allocator for the run. Call it first.
void PrepareHeap();

}  // namespace engine::Memory
