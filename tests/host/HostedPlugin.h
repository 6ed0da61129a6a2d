#pragma once

#include <gtest/gtest.h>

#include "BuiltBundle.h"
#include "PluginHost.h"

// A fresh instance of the built plug-in for every test, from one scan of the
// bundle per test suite.
class HostedPlugin : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { host = std::make_unique<PluginHost> (builtBundle()); }
    static void TearDownTestSuite() { host.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE (host->hasPlugin()) << builtBundle().getFullPathName();
        instance = host->createInstance();
        ASSERT_NE (instance, nullptr) << host->getLastError();
    }

    juce::AudioProcessorParameter& parameter (int index) { return *instance->getParameters()[index]; }

    static inline std::unique_ptr<PluginHost> host;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};
