/*
 * Turns a frame of mono samples into magnitudes: the frame is windowed, run through kissfft's real
 * FFT, packed into frameSize floats and reduced to one value per slot. The plan and buffers are
 * made once and the scratch is overwritten by each call, so calls on one object must not overlap.
 */
#include "songs/FrameSpectrum.h"

#include <kiss_fftr.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Palvert {

std::vector<float> HannWindow(int frameSize) {
    std::vector<float> w(static_cast<std::size_t>(frameSize > 0 ? frameSize : 0));
    // A single sample would make the divisor below zero.
    if (frameSize == 1) {
        w[0] = 1.0f;
        return w;
    }
    for (int i = 0; i < frameSize; ++i) {
        // Dividing by frameSize - 1 brings both ends to zero: size 5 gives 0, 0.5, 1, 0.5, 0.
        const double x = 2.0 * std::numbers::pi * i / (frameSize - 1);
        w[static_cast<std::size_t>(i)] = static_cast<float>(0.5 * (1.0 - std::cos(x)));
    }
    return w;
}

void MixToMono(std::span<const float> interleaved, int channels, std::span<float> mono) {
    const std::size_t ch = static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        float sum = 0.0f;
        for (std::size_t c = 0; c < ch; ++c) sum += interleaved[i * ch + c];
        // Needs at least one channel and mono.size() * channels input samples. A stereo pair 0.2,
        // 0.6 gives 0.4 times kMonoGain.
        mono[i] = sum / static_cast<float>(channels) * kMonoGain;
    }
}

void MagnitudesFromPacked(std::span<const float> packed, std::span<float> magnitudes) {
    const std::size_t half = magnitudes.size();
    if (half < 2 || packed.size() < 2 * half) return;
    for (std::size_t j = 0; j + 2 < half; ++j) {
        // Slot j takes bin j + 1, because pair 0 holds no ordinary bin.
        const float re = packed[2 * (j + 1)];
        const float im = packed[2 * (j + 1) + 1];
        magnitudes[j] = std::sqrt(re * re + im * im);
    }
    // The DC and Nyquist terms go in the last two slots as plain real values, so they can be
    // negative.
    magnitudes[half - 2] = packed[0];
    magnitudes[half - 1] = packed[1];
}

FrameSpectrum::FrameSpectrum(int frameSize) : frameSize_(frameSize) {
    // kissfft's real transform works only on even sizes.
    if (frameSize < 4 || frameSize % 2 != 0) throw std::invalid_argument("FrameSpectrum: frame size must be even and >= 4");
    cfg_ = kiss_fftr_alloc(frameSize, 0, nullptr, nullptr);
    if (cfg_ == nullptr) throw std::runtime_error("FrameSpectrum: cannot plan the FFT");
    window_ = HannWindow(frameSize);
    windowed_.resize(static_cast<std::size_t>(frameSize));
    packed_.resize(static_cast<std::size_t>(frameSize));
    // Room for frameSize / 2 + 1 complex bins of two floats each.
    bins_.resize(static_cast<std::size_t>(frameSize + 2));
}

FrameSpectrum::~FrameSpectrum() { kiss_fftr_free(cfg_); }

void FrameSpectrum::Forward(std::span<const float> timeData, std::span<float> packed) {
    // kiss_fft_cpx is two floats (re, im); the scratch vector is laid out the same way.
    static_assert(sizeof(kiss_fft_cpx) == 2 * sizeof(float));
    kiss_fftr(cfg_, timeData.data(), reinterpret_cast<kiss_fft_cpx*>(bins_.data()));
    const std::size_t half = static_cast<std::size_t>(frameSize_ / 2);
    packed[0] = bins_[0];
    // For real input the DC and Nyquist bins have no imaginary part, so both fit in the first
    // pair.
    packed[1] = bins_[2 * half];
    for (std::size_t k = 1; k < half; ++k) {
        packed[2 * k] = bins_[2 * k];
        packed[2 * k + 1] = bins_[2 * k + 1];
    }
}

void FrameSpectrum::Magnitudes(std::span<const float> mono, std::span<float> magnitudes) {
    for (std::size_t i = 0; i < windowed_.size(); ++i) windowed_[i] = mono[i] * window_[i];
    Forward(windowed_, packed_);
    MagnitudesFromPacked(packed_, magnitudes);
}

}  // namespace Palvert
