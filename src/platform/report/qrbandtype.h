#pragma once

// The kinds of band, in the roles the engine prints them in.
enum class TQRBandType {
    rbPageHeader,
    rbDetail,       // once per record of the layout's dataset
    rbGroupHeader,  // before the rows of a sub-detail, once per master record
    rbSubDetail,    // once per record of a detail dataset linked to the master
    rbGroupFooter,  // after the rows of a sub-detail, once per master record
    rbSummary,
    rbPageFooter
};
