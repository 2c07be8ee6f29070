#pragma once
// The colours that the window's two line gradients give at the rows that matter, as worked out
// by hand from their settings: the banner (Background1, 512 x 40: navy, blue, aqua, blue, navy
// in 4 segments of stripes 3 rows tall) and the main area (Background2, 512 x 181: grey, white,
// silver, white, black in 3 segments). The stripe arithmetic, the painted control and the real
// window are each checked against the same rows.
#include <QColor>
#include <QString>
#include <vector>

struct StripeRows {
    const char* name;  // also a test name, so letters, digits and "_" only
    int firstRow;
    int lastRow;
    QColor colour;

    // The name as a sentence, for a data row of Qt Test.
    QString tag() const;
};

const std::vector<StripeRows>& bannerStripeRows();
const std::vector<StripeRows>& mainAreaStripeRows();

// For a _data() function of Qt Test: the columns firstRow, lastRow and colour, and a row a stripe.
void addStripeRowsData(const std::vector<StripeRows>& rows);
