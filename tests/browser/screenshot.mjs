// The README's picture of the page: the first saying of a VGA run with the
// clock at TIME, in a window of 900 x 720.
//   node screenshot.mjs OUT.png [TIME]
import { launchBrowser, openPage, startServer, waitForPicture } from "./harness.mjs";

const [out, time = "77777"] = process.argv.slice(2);
const browser = await launchBrowser();
const server = await startServer();
try {
  const opened = await openPage(browser.browser, server.url, { time: Number(time), viewport: { width: 900, height: 720 } });
  await waitForPicture(opened.page, 0);
  await opened.page.screenshot({ path: out });
  await opened.close();
} finally {
  await browser.close();
  server.close();
}
