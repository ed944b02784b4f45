/*
 * Gives the shared yes-or-no prompt its question and its two answers, "获取" and "暂不".
 */
#include "prizes/PrizeExchangeCodeGotPopView.h"

PrizeExchangeCodeGotPopView::PrizeExchangeCodeGotPopView()
    : PrizeAnswerPopView(QStringLiteral("确定现在获取该奖品的兑换码吗？"), QStringLiteral("获取"),
                         QStringLiteral("暂不")) {}
