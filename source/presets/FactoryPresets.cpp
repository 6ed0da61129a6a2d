#include "FactoryPresets.h"

// Also factory preset 1, "Bright pluck". Lines end in '\n', none after the last.
const char* const defaultStateXml =
    "<state>\n"
    "  <PARAM id=\"accuracy\" value=\"1.0\"/>\n"
    "  <PARAM id=\"accuracymode\" value=\"0.0\"/>\n"
    "  <PARAM id=\"attacktime\" value=\"0.0\"/>\n"
    "  <PARAM id=\"dampeddecaytime\" value=\"0.5\"/>\n"
    "  <PARAM id=\"dampingmode\" value=\"0.0\"/>\n"
    "  <PARAM id=\"decaytime\" value=\"5.0\"/>\n"
    "  <PARAM id=\"exciter\" value=\"0.0\"/>\n"
    "  <PARAM id=\"gain\" value=\"0.5\"/>\n"
    "  <PARAM id=\"lownoteprotect\" value=\"0.0\"/>\n"
    "  <PARAM id=\"pickuplfoamount\" value=\"0.0\"/>\n"
    "  <PARAM id=\"pickuplfofreq\" value=\"0.9999999403953552\"/>\n"
    "  <PARAM id=\"pickuplfophase\" value=\"0.0\"/>\n"
    "  <PARAM id=\"pickuppos\" value=\"0.75\"/>\n"
    "  <PARAM id=\"pluckampvelsens\" value=\"0.60000000\"/>\n"
    "  <PARAM id=\"pluckpos\" value=\"0.03478515520691872\"/>\n"
    "  <PARAM id=\"pluckposvelsens\" value=\"0.02999999932944775\"/>\n"
    "  <PARAM id=\"pluckwidth\" value=\"0.03999999910593033\"/>\n"
    "  <uiState width=\"400\" height=\"200\"/>\n"
    "</state>";
