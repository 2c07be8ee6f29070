#include "tests/support/StripeRows.h"

#include <QTest>

QString StripeRows::tag() const
{
    return QString::fromLatin1(name).replace(QLatin1Char('_'), QLatin1Char(' '));
}

const std::vector<StripeRows>& bannerStripeRows()
{
    static const std::vector<StripeRows> rows{
        {"navy_at_rows_0_to_2", 0, 2, QColor(0, 0, 128)},
        {"blue_242_at_rows_9_to_11", 9, 11, QColor(0, 0, 242)},
        {"brightest_at_rows_18_to_20", 18, 20, QColor(0, 230, 242)},
        {"navy_again_at_rows_36_to_38", 36, 38, QColor(0, 0, 128)},
        {"one_row_last_stripe_darker_than_navy", 39, 39, QColor(0, 0, 90)},
        // 76.5 is an exact half: it goes to the even 76, not up to 77.
        {"exact_half_rounds_to_even", 12, 14, QColor(0, 76, 242)},
    };
    return rows;
}

const std::vector<StripeRows>& mainAreaStripeRows()
{
    static const std::vector<StripeRows> rows{
        {"grey_128_at_the_top", 0, 2, QColor(128, 128, 128)},
        {"rising_to_249_at_rows_57_to_59", 57, 59, QColor(249, 249, 249)},
        {"falling_to_186_at_rows_117_to_119", 117, 119, QColor(186, 186, 186)},
        {"rising_again_to_249_at_rows_177_to_180", 177, 180, QColor(249, 249, 249)},
    };
    return rows;
}

void addStripeRowsData(const std::vector<StripeRows>& rows)
{
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<QColor>("colour");
    for (const StripeRows& r : rows)
        QTest::newRow(qPrintable(r.tag())) << r.firstRow << r.lastRow << r.colour;
}
