#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <type_traits>

// Hands the latest of a series of fixed-size values (the keyboard's note display)
// from one writer thread to reader threads, without ever making either side wait
// for the other.
//
// It is a triple buffer: the writer fills the slot it owns and swaps it with the
// middle slot in one atomic exchange; a reader that finds a fresh value in the
// middle swaps it with the slot it owns and copies from there. Each slot is owned
// by one side at a time and changes hands only through that exchange (acquire and
// release), so the copies themselves need no atomics and a reader always gets a
// value whole from one publish.
//
// Threads: publish from one thread at a time (the audio thread); it never waits
// and never allocates. read from any thread; readers take turns among themselves
// through a mutex of their own, which the writer never touches.
template <typename Value> class ValueHandOver
{
    static_assert (std::is_trivially_copyable_v<Value>, "values are copied whole into fixed slots");

public:
    // Writer side.
    void publish (const Value& value) noexcept
    {
        slots[writeSlot] = value;
        const auto previous =
            middle.exchange (static_cast<uint8_t> (writeSlot | freshBit), std::memory_order_acq_rel);
        writeSlot = static_cast<uint8_t> (previous & slotMask);
    }

    // Reader side: the latest published value; a default-constructed Value before
    // the first publish.
    Value read() const
    {
        const std::lock_guard<std::mutex> readersInTurn (readerMutex);

        if ((middle.load (std::memory_order_relaxed) & freshBit) != 0)
            readSlot =
                static_cast<uint8_t> (middle.exchange (readSlot, std::memory_order_acq_rel) & slotMask);

        return slots[readSlot];
    }

private:
    static constexpr uint8_t slotMask = 0x3;
    static constexpr uint8_t freshBit = 0x4;

    mutable std::array<Value, 3> slots{};
    // The slot between the two sides, and whether it holds a value no reader has taken yet.
    mutable std::atomic<uint8_t> middle{1};
    uint8_t writeSlot = 0;        // the writer's
    mutable uint8_t readSlot = 2; // the readers', under readerMutex
    mutable std::mutex readerMutex;
};
