#pragma once

/// This process's memory as the system reports it; zero where it does not.
namespace engine::Memory {

double ResidentMegabytes();
/// The most that has been resident at once.
double PeakResidentMegabytes();

}  // namespace engine::Memory
