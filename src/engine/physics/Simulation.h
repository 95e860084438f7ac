#pragma once

/// The loop's side of physics.
namespace engine::Simulation {

/// Reads the layer matrix and makes the world.
void Start();
/// Every collider and body must be gone.
void Stop();

/// Ahead of `OnFixedStep`: puts the bodies' transforms where the simulation has them.
void BeginStep();
/// Moves the bodies on by one step and sends the trigger callbacks.
void Step();
/// After a frame's steps: poses the bodies between their last two, since frames and steps do not fall together.
void Interpolate();

}  // namespace engine::Simulation
