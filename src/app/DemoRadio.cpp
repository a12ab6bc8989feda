/*
 * Starts the radio simulator for the named model at 4800 baud and stops it when the object is
 * destroyed.
 */
#include "app/DemoRadio.h"

#include <stdexcept>

#include "SimulatedRadio.h"

namespace veldrin::app {

DemoRadio::DemoRadio(const std::string& model) {
    sim::SimConfig config;
    const auto known = sim::modelFromName(model);
    // An unknown name throws before anything starts.
    if (!known) throw std::runtime_error("unknown radio model " + model);
    config.model = *known;
    config.baud = 4800;
    radio_ = std::make_unique<sim::SimulatedRadio>(config);
    path_ = radio_->start();
}

DemoRadio::~DemoRadio() {
    if (radio_) radio_->stop();
}

}  // namespace veldrin::app
