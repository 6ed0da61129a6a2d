#include "CurveHandOver.h"

#include <thread>

CurveHandOver::CurveHandOver() noexcept
{
    for (auto& v : values)
        v.store (0.0f, std::memory_order_relaxed);
}

void CurveHandOver::publish (const std::vector<float>& curve) noexcept
{
    publish ((int)curve.size(), [&curve] (int i) { return curve[(size_t)i]; });
}

void CurveHandOver::beginWrite() noexcept
{
    // Odd while the values are being written. The release fence keeps the value
    // stores below from becoming visible before the odd count.
    sequence.store (sequence.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
}

void CurveHandOver::endWrite() noexcept
{
    sequence.store (sequence.load (std::memory_order_relaxed) + 1, std::memory_order_release);
}

std::vector<float> CurveHandOver::read() const
{
    std::vector<float> copy;
    copy.reserve ((size_t)capacity);

    for (;;)
    {
        const auto before = sequence.load (std::memory_order_acquire);

        if ((before & 1u) != 0)
        {
            std::this_thread::yield();
            continue;
        }

        const auto size = numValues.load (std::memory_order_relaxed);
        copy.resize ((size_t)size);

        for (int i = 0; i < size; ++i)
            copy[(size_t)i] = values[(size_t)i].load (std::memory_order_relaxed);

        // Keeps the loads above from moving past the second reading of the count.
        std::atomic_thread_fence (std::memory_order_acquire);

        if (sequence.load (std::memory_order_relaxed) == before)
            return copy;
    }
}

uint32_t CurveHandOver::getVersion() const noexcept
{
    return sequence.load (std::memory_order_acquire) / 2;
}
