/*
 * Declares the callbacks that prize action bars send. Each has an empty default, so a delegate
 * overrides only the presses it handles, and send() can invoke any of them.
 */
#pragma once

class BasePrizeBottomView;

// The events of the prize detail's action bars; every one is optional.
class BasePrizeBottomViewDelegate {
 public:
  // Virtual, so a delegate deleted through this interface is destroyed fully.
  virtual ~BasePrizeBottomViewDelegate() = default;
  virtual void adPayBottomPayAction(BasePrizeBottomView*) {}
  virtual void notPayBottomPayAction(BasePrizeBottomView*) {}
  virtual void notExchangedBottomDeleteAction(BasePrizeBottomView*) {}
  virtual void notExchangedBottomSellAction(BasePrizeBottomView*) {}
  virtual void notExchangedBottomExchangeAction(BasePrizeBottomView*) {}
  virtual void givingBottomExchangeAction(BasePrizeBottomView*) {}
  virtual void exchangedBottomCopyAction(BasePrizeBottomView*) {}
  virtual void exchangedBottomDeleteAction(BasePrizeBottomView*) {}
  virtual void userDealBottomCancelAction(BasePrizeBottomView*) {}
};
