/*
 * Translates the program's PCM layouts, audio devices and audio errors into Qt Multimedia terms
 * and operator-facing text. Each function stands alone and keeps no state.
 */
#include "platform/qt/QtAudioText.h"

namespace veldrin {

QAudioFormat ToQAudioFormat(const PcmFormat& format) {
    QAudioFormat q;
    q.setSampleRate(format.sampleRate);
    q.setChannelCount(format.channels);
    // Only these four layouts map; any other, such as 24-bit integer or 16-bit float, leaves the
    // sample format Unknown and so the QAudioFormat invalid.
    if (format.floating && format.bitsPerSample == 32) {
        q.setSampleFormat(QAudioFormat::Float);
    } else if (!format.floating && format.bitsPerSample == 8) {
        q.setSampleFormat(QAudioFormat::UInt8);
    } else if (!format.floating && format.bitsPerSample == 16) {
        q.setSampleFormat(QAudioFormat::Int16);
    } else if (!format.floating && format.bitsPerSample == 32) {
        q.setSampleFormat(QAudioFormat::Int32);
    } else {
        q.setSampleFormat(QAudioFormat::Unknown);
    }
    return q;
}

std::string DescribePcmFormat(const PcmFormat& format) {
    // For example 16 bits, two channels and 48000 Hz give "16-bit stereo at 48000 Hz"; six
    // channels read "6 channels".
    const std::string channels = format.channels == 1   ? "mono"
                                 : format.channels == 2 ? "stereo"
                                                        : std::to_string(format.channels) + " channels";
    return std::to_string(format.bitsPerSample) + "-bit" + (format.floating ? " float " : " ") + channels +
           " at " + std::to_string(format.sampleRate) + " Hz";
}

bool StillPresent(const QAudioDevice& device, const QList<QAudioDevice>& now) {
    // Matched by id, since a freshly fetched list holds new QAudioDevice objects.
    for (const QAudioDevice& present : now)
        if (present.id() == device.id()) return true;
    return false;
}

std::string AudioErrorText(QAudio::Error error) {
    switch (error) {
        case QAudio::NoError:
            return "no error";
        case QAudio::OpenError:
            return "the sound device could not be opened";
        case QAudio::IOError:
            return "the sound device stopped working";
        case QAudio::UnderrunError:
            return "the sound device ran out of samples";
        case QAudio::FatalError:
            return "the sound device is not usable";
    }
    // Reached only by a value outside the listed enumerators.
    return "the sound device failed";
}

}  // namespace veldrin
