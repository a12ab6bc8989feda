#pragma once

#include <QAudio>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QList>
#include <string>

#include "platform/PcmFormat.h"

namespace veldrin {

// The Qt audio format of a PCM layout; an invalid one for layouts Qt cannot carry.
QAudioFormat ToQAudioFormat(const PcmFormat& format);

// A PCM layout in words: "16-bit mono at 44100 Hz".
std::string DescribePcmFormat(const PcmFormat& format);

// Whether `device` is among the devices the system lists `now`.
bool StillPresent(const QAudioDevice& device, const QList<QAudioDevice>& now);

// What an audio device's error means, for the operator.
std::string AudioErrorText(QAudio::Error error);

}  // namespace veldrin
