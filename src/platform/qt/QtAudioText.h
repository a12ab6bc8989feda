#pragma once

#include <QAudio>
#include <QAudioFormat>
#include <string>

#include "platform/PcmFormat.h"

namespace veldrin {

// The Qt audio format of a PCM layout; an invalid one for layouts Qt cannot carry.
QAudioFormat ToQAudioFormat(const PcmFormat& format);

// A PCM layout in words: "16-bit mono at 44100 Hz".
std::string DescribePcmFormat(const PcmFormat& format);

// What an audio device's error means, for the operator.
std::string AudioErrorText(QAudio::Error error);

}  // namespace veldrin
