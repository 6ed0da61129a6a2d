// Starts JUCE's message machinery once for the whole test run, on the main
// thread, as a host's user-interface thread would be. Compiled into every test
// executable that needs it, against whichever copy of JUCE that executable links.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <memory>

namespace
{
class JuceTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { initialiser.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment (new JuceTestEnvironment);
} // namespace
