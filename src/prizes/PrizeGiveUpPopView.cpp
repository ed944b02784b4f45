/*
 * Gives the shared prompt the give-up question and its two answers.
 */
#include "prizes/PrizeGiveUpPopView.h"

PrizeGiveUpPopView::PrizeGiveUpPopView()
    : PrizeAnswerPopView(QStringLiteral("放弃后该奖品将从奖池中删除，确定放弃吗？"),
                         QStringLiteral("放弃"), QStringLiteral("保留")) {}
