// The release of Quilm Player and quilmctl: the About box, both exes'
// version information (publisher and copyright too) and the release zip's
// name all take it from here (CMake reads the two numbers). The resource
// compiler reads this file too, so it holds plain #defines only.
#pragma once

#define QUILM_VERSION_MAJOR 0
#define QUILM_VERSION_MINOR 10
#define QUILM_VERSION_TEXT "0.10"
#define QUILM_PRODUCT_NAME "Quilm Player"
#define QUILM_COMPANY_NAME "The Quilm Player authors"
#define QUILM_COPYRIGHT "Copyright (C) 2026 The Quilm Player authors"
