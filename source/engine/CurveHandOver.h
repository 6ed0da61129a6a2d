#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// Hands a curve of up to 1349 floats (a string's displacement, an excitation
// shape) from one writer thread to any number of reader threads.
//
// It is a sequence lock: the writer makes the counter odd, writes the values and
// makes it even again; a reader copies the values and keeps the copy only when
// the counter was even and unchanged across the copy, otherwise it copies again.
// So a reader always gets a curve exactly as one publish left it, the writer
// never waits and never allocates, and the storage is fixed inside the object,
// so a reader can never meet a buffer that is being replaced or freed.
//
// Every shared value is an atomic accessed with relaxed order, bracketed by the
// fences of the counter, so the hand-over is free of data races in the language's
// sense (and ThreadSanitizer can verify it).
class CurveHandOver
{
public:
    static constexpr int capacity = 1349;

    CurveHandOver() noexcept;

    // Writer side: one thread only (the audio thread). Publishes size values,
    // value i being valueAt (i); size is limited to 0..capacity.
    template <typename ValueAt> void publish (int size, ValueAt&& valueAt) noexcept
    {
        size = size < 0 ? 0 : (size > capacity ? capacity : size);
        beginWrite();

        for (int i = 0; i < size; ++i)
            values[(std::size_t)i].store (valueAt (i), std::memory_order_relaxed);

        numValues.store (size, std::memory_order_relaxed);
        endWrite();
    }

    void publish (const std::vector<float>& curve) noexcept;

    // Reader side: any thread. Returns a copy of the latest published curve
    // (empty before the first publish), retrying while a publish is under way.
    std::vector<float> read() const;

    // The number of publishes so far: changes whenever the curve is republished.
    uint32_t getVersion() const noexcept;

private:
    void beginWrite() noexcept;
    void endWrite() noexcept;

    std::atomic<uint32_t> sequence{0};
    std::atomic<int> numValues{0};
    std::array<std::atomic<float>, capacity> values;
};
